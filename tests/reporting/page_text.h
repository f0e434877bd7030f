#pragma once
// Reading printed pages back in tests.
#include <string>
#include <vector>

#include "reporting/page.h"

namespace reporting_test {

// Every item's text, page after page, in print order.
std::vector<std::string> Texts(const reporting::Pages& pages);

struct Found {
  std::size_t page = 0;
  const reporting::PrintedItem* item = nullptr;
};
// The first item with this text; item is null when there is none.
Found FindItem(const reporting::Pages& pages, const std::string& text);

}  // namespace reporting_test
