/*
 * Packs rows into one page at a time: row bytes grow down from the page's end while their 2-byte
 * offsets grow up from the header. Add writes out a page that cannot take the next row and opens
 * another. The caller must Flush after the last row, or the open page is lost.
 */
#include "row_page_builder.h"

#include <cstring>
#include <stdexcept>

namespace mkmdb {

RowPageBuilder::RowPageBuilder(PageFile& file, Kind kind, std::uint32_t owner, std::vector<std::uint32_t> reserved)
    : file_(file), kind_(kind), owner_(owner), reserved_(std::move(reserved)) {}

std::size_t RowPageBuilder::FreeSpace() const {
  // An empty page has 4082 bytes free, so a row of the maximum 4080 fits exactly with its offset.
  return rows_start_ - (jet::kDataHeaderSize + 2 * static_cast<std::size_t>(rows_));
}

void RowPageBuilder::StartPage() {
  std::memset(page_, 0, sizeof page_);
  page_[0] = jet::kPageData;
  page_[1] = 0x01;
  if (kind_ == Kind::kLongValue) {
    std::memcpy(page_ + 4, "LVAL", 4);
  } else {
    jet::Put32(page_ + 4, owner_);
  }
  if (pages_.size() < reserved_.size()) {
    // The count of pages opened so far picks the next reserved number, so these are used in order
    // before new ones are allocated.
    page_number_ = reserved_[pages_.size()];
  } else {
    page_number_ = file_.Allocate();
  }
  pages_.push_back(page_number_);
  rows_ = 0;
  rows_start_ = jet::kPageSize;
  open_ = true;
}

std::uint32_t RowPageBuilder::Add(std::span<const std::uint8_t> row) {
  if (row.size() > jet::kMaxRowSize) throw std::logic_error("row larger than a page");
  if (!open_ || rows_ >= jet::kMaxRowsPerPage || FreeSpace() < row.size() + 2) {
    if (open_) Flush();
    StartPage();
  }
  rows_start_ -= row.size();
  if (!row.empty()) std::memcpy(page_ + rows_start_, row.data(), row.size());
  jet::Put16(page_ + jet::kDataHeaderSize + 2 * static_cast<std::size_t>(rows_),
             static_cast<std::uint32_t>(rows_start_));
  last_row_size_ = row.size();
  // Row 3 on page 5 gives 0x503.
  return jet::PageRow(page_number_, rows_++);
}

// Also closes the page: the next Add starts a new one even if this one has room.
void RowPageBuilder::Flush() {
  if (!open_) return;
  jet::Put16(page_ + 2, static_cast<std::uint32_t>(FreeSpace()));
  jet::Put16(page_ + jet::kDataRowCountOffset, static_cast<std::uint32_t>(rows_));
  // Room is judged by the last row added: after a 100-byte row, 102 free bytes are enough.
  if (rows_ < jet::kMaxRowsPerPage && FreeSpace() >= last_row_size_ + 2) pages_with_room_.push_back(page_number_);
  file_.Write(page_number_, page_);
  open_ = false;
}

}  // namespace mkmdb
