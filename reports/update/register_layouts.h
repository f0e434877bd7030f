#pragma once
// The update report's twelve layouts and their handler classes.
#include "reporting/layout_registry.h"

namespace reports::update {

void RegisterLayouts(reporting::LayoutRegistry& registry);

}  // namespace reports::update
