#pragma once
// The small layouts of these tests and their handler classes.
#include "reporting/layout_registry.h"

namespace reporting_test {

void RegisterTestLayouts(reporting::LayoutRegistry& registry);

}  // namespace reporting_test
