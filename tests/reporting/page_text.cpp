/*
 * Flattens printed pages into texts and searches them for an exact text.
 */
#include "page_text.h"

namespace reporting_test {

std::vector<std::string> Texts(const reporting::Pages& pages) {
  std::vector<std::string> texts;
  for (const reporting::Page& page : pages)
    for (const reporting::PrintedItem& item : page.items) texts.emplace_back(page.Text(item));
  return texts;
}

// The result points into `pages` and must not outlive them; page is 0 on a miss too.
Found FindItem(const reporting::Pages& pages, const std::string& text) {
  for (std::size_t p = 0; p < pages.size(); ++p)
    for (const reporting::PrintedItem& item : pages[p].items)
      if (pages[p].Text(item) == text) return {p, &item};
  return {};
}

}  // namespace reporting_test
