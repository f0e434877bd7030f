#pragma once
// The request-for-quotation report's nine layouts and their handler classes.
#include "reporting/layout_registry.h"

namespace reports::rfq {

void RegisterLayouts(reporting::LayoutRegistry& registry);

}  // namespace reports::rfq
