/*
 * Checks a table's pages once, then reads its rows from the file on demand. Scan accepts only
 * plain rows with strictly rising keys and notes the number of the first row on each page; a table
 * that breaks a rule gives null, not a partial result. Find turns a key into a row number, and
 * ReadValues turns that number into a page and a place on it. Both Scan and ReadValues walk a page
 * with EachRow, so they number the rows alike. Page keeps recent pages in mutable buffers, so
 * const reads still write shared state.
 */
#include "fixed_row_table.h"

#include <mdbtools.h>

#include <algorithm>
#include <limits>

#include "ado/ado.h"
#include "jet_header.h"
#include "jet_pages.h"
#include "jet_values.h"

namespace ado::detail {
// A plain row is a 2-byte column count, the fixed values, a 2-byte zero and the null mask, which
// is located from the row's end. The size test comes first because it keeps the later reads inside
// the row.
bool FixedRowTable::PlainRow(const unsigned char* row, std::size_t size, std::int64_t& key) const {
  if (size < minimum_row_) return false;
  const unsigned char* mask = row + size - mask_bytes_;
  if (ReadLittleEndian<std::uint16_t>(row) != layout_.columns.size() || ReadLittleEndian<std::uint16_t>(mask - 2) != 0) {
    return false;
  }
  const FixedColumn& k = layout_.columns[layout_.key];
  // A clear bit means Null. Column 10 has its bit in byte 1, at position 2.
  if (!(mask[k.number / 8] >> (k.number % 8) & 1)) return false;
  key = ReadFixedNumber(k.type, row + 2 + k.offset, static_cast<int>(k.size)).integer;
  return true;
}

// Rows fill a page from its end downwards, so each one ends where the one before it starts:
// offsets 4000 and 3900 give the rows 4000 to 4096 and 3900 to 4000.
template <typename Row>
bool FixedRowTable::EachRow(const unsigned char* p, Row row) {
  const unsigned count = ReadLittleEndian<std::uint16_t>(p + kPageRowCountOffset);
  if (kPageRowOffsets + 2 * std::size_t{count} > kJet4PageSize) return false;
  std::size_t end = kJet4PageSize;
  for (unsigned r = 0; r < count; ++r) {
    const std::uint16_t offset = ReadLittleEndian<std::uint16_t>(p + kPageRowOffsets + 2 * r);
    const std::size_t start = offset & kRowOffsetMask;
    const std::size_t row_end = end;
    // Moved before the deleted test, since a deleted row still bounds the next one.
    end = start;
    if (offset & kOverflowRow) return false;
    if (offset & kDeletedRow) continue;
    // Stopping early still returns true; a caller that must tell the difference keeps its own
    // flag, as Scan does with `plain`.
    if (!row(start, row_end)) break;
  }
  return true;
}

std::unique_ptr<FixedRowTable> FixedRowTable::Scan(std::shared_ptr<const JetFile> file, FixedTableLayout layout) {
  auto table = std::unique_ptr<FixedRowTable>(new FixedRowTable());
  const std::size_t columns = layout.columns.size();
  if (columns == 0 || layout.key >= columns || layout.columns[layout.key].kind != ColumnKind::Integer) return nullptr;
  unsigned fixed_size = 0;
  const unsigned char zeros[8] = {};
  for (std::size_t i = 0; i < columns; ++i) {
    const FixedColumn& c = layout.columns[i];
    if (c.number != i || !IsFixedNumberType(c.type) || c.size > sizeof zeros) return nullptr;
    try {
      ReadFixedNumber(c.type, zeros, static_cast<int>(c.size));  // a size too small for the type
    } catch (const Error&) {
      return nullptr;
    }
    // The furthest end of a column, whatever order the offsets come in.
    fixed_size = std::max(fixed_size, c.offset + c.size);
  }
  table->layout_ = std::move(layout);
  table->file_ = std::move(file);
  table->mask_bytes_ = static_cast<unsigned>((columns + 7) / 8);
  table->minimum_row_ = 2 + fixed_size + 2 + table->mask_bytes_;
  table->kept_bytes_.resize(kPagesKept * kJet4PageSize);

  const FixedTableLayout& l = table->layout_;
  std::vector<unsigned char> page(kJet4PageSize);
  // Bounded by the recorded row count and by what the pages could hold, so a wrong count does not
  // reserve too much.
  table->keys_.reserve(std::min<std::size_t>(l.rows, l.pages.size() * (kJet4PageSize / table->minimum_row_ + 1)));
  table->pages_.reserve(l.pages.size());
  table->first_rows_.reserve(l.pages.size());
  std::int64_t previous = std::numeric_limits<std::int64_t>::min();
  for (const std::uint32_t number : l.pages) {
    if (table->file_->Read(std::size_t{number} * kJet4PageSize, page.data(), kJet4PageSize) != kJet4PageSize) {
      return nullptr;
    }
    const unsigned char* p = page.data();
    // A page of another type or owner is passed over and does not fail the scan.
    if (p[0] != kDataPageType || ReadLittleEndian<std::uint32_t>(p + kPageOwnerOffset) != l.definition_page) continue;
    const std::size_t first = table->rows_;
    bool plain = true;
    const bool read = EachRow(p, [&](std::size_t start, std::size_t end) {
      std::int64_t key = 0;
      // `start < end` guards the unsigned subtraction that follows it.
      plain = start < end && table->PlainRow(p + start, end - start, key) && key > previous;
      if (!plain) return false;
      previous = key;
      table->keys_.push_back(static_cast<std::int32_t>(key));
      ++table->rows_;
      return true;
    });
    if (!read || !plain) return nullptr;
    // Pages without live rows are left out, so first_rows_ rises strictly and ReadValues can
    // search it.
    if (table->rows_ > first) {
      table->pages_.push_back(number);
      table->first_rows_.push_back(static_cast<std::uint32_t>(first));
    }
  }
  if (table->rows_ != l.rows) return nullptr;
  table->layout_.pages = std::vector<std::uint32_t>();  // the pages holding rows are what is read
  const auto& keys = table->keys_;
  // The keys rise strictly, so a span equal to their count proves there is no gap: 5 to 9 spans 5,
  // and five keys fill it.
  table->dense_ =
      !keys.empty() && std::int64_t{keys.back()} - keys.front() + 1 == static_cast<std::int64_t>(keys.size());
  if (table->dense_) {
    table->first_key_ = keys.front();
    // Assigning a new vector gives the memory back, which clear() would not.
    table->keys_ = std::vector<std::int32_t>();
  }
  return table;
}

std::size_t FixedRowTable::Find(std::int64_t key) const {
  if (dense_) {
    const std::int64_t row = key - std::int64_t{first_key_};
    return row >= 0 && row < static_cast<std::int64_t>(size()) ? static_cast<std::size_t>(row) : size();
  }
  // With keys 3, 7 and 20, a search for 8 stops at 20, which differs, so the result is size().
  const auto it = std::lower_bound(keys_.begin(), keys_.end(), key);
  return it != keys_.end() && *it == key ? static_cast<std::size_t>(it - keys_.begin()) : size();
}

const unsigned char* FixedRowTable::Page(std::uint32_t page) const {
  // Pages 3 and 11 share slot 3, while eight pages in a row never collide. The returned pointer
  // holds until another page takes the slot.
  const std::size_t slot = page % kPagesKept;
  unsigned char* bytes = kept_bytes_.data() + slot * kJet4PageSize;
  if (!kept_[slot] || kept_pages_[slot] != page) {
    // Marked empty before the read, because a short read or an exception leaves the buffer partly
    // overwritten.
    kept_[slot] = false;
    if (file_->Read(std::size_t{page} * kJet4PageSize, bytes, kJet4PageSize) != kJet4PageSize) return nullptr;
    kept_pages_[slot] = page;
    kept_[slot] = true;
  }
  return bytes;
}

bool FixedRowTable::ReadValues(std::size_t row, std::vector<FixedNumber>& values) const {
  if (row >= rows_) return false;
  // With first rows 0, 40 and 75, row 50 is on the second page with 10 live rows ahead of it. The
  // first entry is 0, so stepping back one is valid.
  const auto holding = std::upper_bound(first_rows_.begin(), first_rows_.end(), row) - 1;
  const unsigned char* page = Page(pages_[static_cast<std::size_t>(holding - first_rows_.begin())]);
  if (!page) return false;
  std::size_t ahead = row - *holding, at = 0, size = 0;
  EachRow(page, [&](std::size_t start, std::size_t end) {
    if (ahead-- > 0) return true;
    at = start;
    size = end > start ? end - start : 0;
    return false;
  });
  if (size == 0) return false;
  const unsigned char* start = page + at;
  std::int64_t key = 0;
  // The place is checked before PlainRow touches the bytes. The key must match the one Scan found,
  // which exposes a row that has since been replaced or shifted.
  if (at + size > kJet4PageSize || !PlainRow(start, size, key) || key != Key(row)) return false;
  const unsigned char* mask = start + size - mask_bytes_;
  values.resize(layout_.columns.size());
  for (std::size_t i = 0; i < values.size(); ++i) {
    const FixedColumn& c = layout_.columns[i];
    const bool set = mask[c.number / 8] >> (c.number % 8) & 1;
    if (c.type == MDB_BOOL) {  // kept in the null mask: set is Yes
      values[i] = FixedNumber::Whole(set ? -1 : 0);
    } else {
      values[i] = set ? ReadFixedNumber(c.type, start + 2 + c.offset, static_cast<int>(c.size)) : FixedNumber{};
    }
  }
  return true;
}

}  // namespace ado::detail
