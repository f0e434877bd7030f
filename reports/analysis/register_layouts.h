#pragma once
// The analysis report's seven layouts and their handler classes.
#include "reporting/layout_registry.h"

namespace reports::analysis {

void RegisterLayouts(reporting::LayoutRegistry& registry);

}  // namespace reports::analysis
