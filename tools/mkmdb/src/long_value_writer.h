#pragma once
// Memo values: the 12-byte field Jet keeps in the row, with the text inline when it is short,
// in one long-value row when it fits a page, else in a chain of long-value rows.
#include <cstdint>
#include <span>
#include <vector>

#include "page_file.h"
#include "row_page_builder.h"

namespace mkmdb {

class LongValueWriter {
 public:
  static constexpr std::size_t kFieldSize = 12;
  // Longer values leave the row: Jet keeps small memos inline only.
  static constexpr std::size_t kMaxInline = 64;

  explicit LongValueWriter(PageFile& file);

  // Appends the row field for `data` (the encoded text) to `field`.
  void Store(std::span<const std::uint8_t> data, std::vector<std::uint8_t>& field);
  void Flush() { pages_.Flush(); }

 private:
  RowPageBuilder pages_;
  std::vector<std::uint8_t> chunk_;
};

}  // namespace mkmdb
