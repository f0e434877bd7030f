#pragma once
// Which key columns of a table are known to repeat a value: an index on such a column cannot be
// unique, and trying to build it unique first would sort all of its keys for nothing. Only the
// first rows of a table are looked at; a column without a repeat among them may still repeat.
#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_set>
#include <vector>

#include "common/value.h"

namespace ado::detail {

class RepeatedKeys {
 public:
  explicit RepeatedKeys(std::vector<std::size_t> key_columns);

  void Add(const std::vector<common::Value>& row);
  // Whether column `column` held one value twice (texts: the same bytes, so equal in any order).
  bool Repeated(std::size_t column) const;

 private:
  static constexpr std::size_t kRowsLookedAt = 1 << 16;
  struct Key {
    std::size_t column;
    bool repeated = false;
    std::unordered_set<std::int64_t> numbers;
    std::unordered_set<std::string> texts;
  };
  std::vector<Key> keys_;
  std::size_t rows_ = 0;
};

}  // namespace ado::detail
