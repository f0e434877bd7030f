#include "reporting/layout_registry.h"
#include "requests.h"

namespace service {

const reporting::LayoutRegistry& ReportLayouts() {
  static const reporting::LayoutRegistry layouts = [] {
    reporting::LayoutRegistry registry;
    return registry;
  }();
  return layouts;
}

}  // namespace service
