/*
 * Feeds the key values of a table's first 65,536 rows into one set per key column, where a failed
 * insert proves a repeat. Add must see the rows before Repeated is asked.
 */
#include "repeated_keys.h"

#include <variant>

namespace ado::detail {

RepeatedKeys::RepeatedKeys(std::vector<std::size_t> key_columns) {
  for (const std::size_t column : key_columns) keys_.push_back(Key{column, false, {}, {}});
}

void RepeatedKeys::Add(const std::vector<common::Value>& row) {
  if (rows_++ >= kRowsLookedAt) return;
  for (Key& key : keys_) {
    if (key.repeated || key.column >= row.size()) continue;
    const common::Value& v = row[key.column];
    // Values of other types, Null among them, are passed over and never count as repeats.
    if (const auto* n = std::get_if<std::int64_t>(&v)) {
      key.repeated = !key.numbers.insert(*n).second;
    } else if (const auto* t = std::get_if<std::string>(&v)) {
      key.repeated = !key.texts.insert(*t).second;
    }
    if (key.repeated) {
      // Assigning new sets frees their memory, which clear() may keep; the answer can no longer
      // change.
      key.numbers = decltype(key.numbers)();
      key.texts = decltype(key.texts)();
    }
  }
}

bool RepeatedKeys::Repeated(std::size_t column) const {
  for (const Key& key : keys_) {
    if (key.column == column) return key.repeated;
  }
  return false;
}

}  // namespace ado::detail
