#pragma once
// The status report's six layouts and their handler classes.
#include "reporting/layout_registry.h"

namespace reports::status {

void RegisterLayouts(reporting::LayoutRegistry& registry);

}  // namespace reports::status
