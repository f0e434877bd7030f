#include "test_layouts.h"

#include "reporting_test_layouts_layouts.h"

namespace reporting_test {

void RegisterTestLayouts(reporting::LayoutRegistry& registry) {
  registry.Add(embedded_layouts::tstTitle);
}

}  // namespace reporting_test
