#pragma once
// The small layouts of these tests and their handler classes. The handlers write what they do
// into the test journal, and pass keys from parent rows to children through it.
#include <string>
#include <vector>

#include "reporting/layout_registry.h"

namespace reporting_test {

struct Journal {
  std::vector<std::string> calls;  // "layout.handler" entries, some with what they saw
  std::string published_key;       // written by tstRoot's rows, read by the children
  std::string fail_on_key;         // tstFailing throws on the row with this key
  bool hide_footer = false;        // tstNoData hides its group footer
};

Journal& TheJournal();  // reset by RegisterTestLayouts

// A fresh journal and every test layout.
void RegisterTestLayouts(reporting::LayoutRegistry& registry);

}  // namespace reporting_test
