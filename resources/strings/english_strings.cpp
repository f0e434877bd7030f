/*
 * Finds an English string by number with a binary search, which relies on the table being in
 * ascending order of id.
 */
#include "resources/english_strings.h"

#include <algorithm>

namespace resources {

std::optional<std::string_view> FindEnglishString(std::int32_t id) {
  const auto table = EnglishStringTable();
  auto it = std::lower_bound(table.begin(), table.end(), id,
                             [](const EnglishString& entry, std::int32_t key) { return entry.id < key; });
  // lower_bound stops at the next higher id: 10005 would land on 10010, so the id is compared
  // before the text is used.
  if (it == table.end() || it->id != id) return std::nullopt;
  return it->text;
}

}  // namespace resources
