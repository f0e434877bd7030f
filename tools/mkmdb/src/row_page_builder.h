#pragma once
// Fills pages with rows, stored from the end of the page towards its header, and writes each
// page when the next row does not fit. Serves data pages (owned by a table definition) and
// long-value pages (marked "LVAL").
#include <cstdint>
#include <span>
#include <vector>

#include "jet_format.h"
#include "page_file.h"

namespace mkmdb {

class RowPageBuilder {
 public:
  enum class Kind { kData, kLongValue };

  // `owner`: the table definition page written into data pages. `reserved`: pages allocated
  // earlier, filled before any new page is allocated.
  RowPageBuilder(PageFile& file, Kind kind, std::uint32_t owner, std::vector<std::uint32_t> reserved = {});

  // Places a row of at most jet::kMaxRowSize bytes and returns its page/row pointer.
  std::uint32_t Add(std::span<const std::uint8_t> row);
  // Writes the page being filled, if any.
  void Flush();

  // Every page this builder started, in order.
  const std::vector<std::uint32_t>& pages() const { return pages_; }
  // Pages written with room left for another row like their last one.
  const std::vector<std::uint32_t>& pages_with_room() const { return pages_with_room_; }

 private:
  void StartPage();
  std::size_t FreeSpace() const;

  PageFile& file_;
  Kind kind_;
  std::uint32_t owner_;
  jet::Page page_{};
  bool open_ = false;
  std::uint32_t page_number_ = 0;
  int rows_ = 0;
  std::size_t rows_start_ = jet::kPageSize;  // offset of the lowest row on the page
  std::size_t last_row_size_ = 0;
  std::vector<std::uint32_t> reserved_;
  std::vector<std::uint32_t> pages_;
  std::vector<std::uint32_t> pages_with_room_;
};

}  // namespace mkmdb
