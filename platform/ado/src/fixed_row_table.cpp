#include "fixed_row_table.h"

#include <mdbtools.h>

#include <algorithm>
#include <limits>

#include "ado/ado.h"
#include "jet_header.h"
#include "jet_values.h"

namespace ado::detail {
namespace {

// A Jet 4 data page: type 0x01, the owning table's definition page at 4, the row count at 12 and
// then the offsets of the rows, each ending where the one before it starts.
constexpr unsigned char kDataPage = 0x01;
constexpr std::size_t kOwnerOffset = 4;
constexpr std::size_t kRowCountOffset = 12;
constexpr std::size_t kRowOffsets = 14;
constexpr std::uint16_t kDeletedRow = 0x8000;
constexpr std::uint16_t kOverflowRow = 0x4000;
constexpr std::uint16_t kRowOffsetMask = 0x1FFF;

}  // namespace

std::unique_ptr<FixedRowTable> FixedRowTable::Scan(std::shared_ptr<const std::vector<unsigned char>> file,
                                                   FixedTableLayout layout) {
  auto table = std::unique_ptr<FixedRowTable>(new FixedRowTable());
  const std::size_t columns = layout.columns.size();
  if (columns == 0 || layout.key >= columns || layout.columns[layout.key].kind != ColumnKind::Integer) return nullptr;
  unsigned fixed_size = 0;
  const unsigned char zeros[8] = {};
  for (std::size_t i = 0; i < columns; ++i) {
    const FixedColumn& c = layout.columns[i];
    if (c.number != i || !IsFixedNumberType(c.type) || c.size > sizeof zeros) return nullptr;
    try {
      FixedValue(c.type, zeros, static_cast<int>(c.size));  // a size too small for the type
    } catch (const Error&) {
      return nullptr;
    }
    fixed_size = std::max(fixed_size, c.offset + c.size);
  }
  table->mask_bytes_ = static_cast<unsigned>((columns + 7) / 8);
  const std::size_t minimum_row = 2 + fixed_size + 2 + table->mask_bytes_;
  const FixedColumn& key = layout.columns[layout.key];

  const std::vector<unsigned char>& bytes = *file;
  const std::size_t pages = bytes.size() / kJet4PageSize;
  table->rows_.reserve(layout.rows);
  std::int64_t previous = std::numeric_limits<std::int64_t>::min();
  for (const std::uint32_t page : layout.pages) {
    if (page >= pages) return nullptr;
    const unsigned char* p = bytes.data() + std::size_t{page} * kJet4PageSize;
    if (p[0] != kDataPage || ReadLittleEndian<std::uint32_t>(p + kOwnerOffset) != layout.definition_page) continue;
    const unsigned count = ReadLittleEndian<std::uint16_t>(p + kRowCountOffset);
    if (kRowOffsets + 2 * std::size_t{count} > kJet4PageSize) return nullptr;
    std::size_t end = kJet4PageSize;
    for (unsigned r = 0; r < count; ++r) {
      const std::uint16_t offset = ReadLittleEndian<std::uint16_t>(p + kRowOffsets + 2 * r);
      const std::size_t start = offset & kRowOffsetMask;
      const std::size_t row_end = end;
      end = start;
      if (offset & kOverflowRow) return nullptr;
      if (offset & kDeletedRow) continue;
      if (start >= row_end || row_end - start < minimum_row) return nullptr;
      const unsigned char* row = p + start;
      const std::size_t size = row_end - start;
      const unsigned char* mask = row + size - table->mask_bytes_;
      if (ReadLittleEndian<std::uint16_t>(row) != columns || ReadLittleEndian<std::uint16_t>(mask - 2) != 0) {
        return nullptr;
      }
      if (!(mask[key.number / 8] >> (key.number % 8) & 1)) return nullptr;
      const std::int64_t k = std::get<std::int64_t>(FixedValue(key.type, row + 2 + key.offset, static_cast<int>(key.size)));
      if (k <= previous) return nullptr;
      previous = k;
      table->rows_.push_back({static_cast<std::int32_t>(k),
                              static_cast<std::uint32_t>(std::size_t{page} * kJet4PageSize + start),
                              static_cast<std::uint16_t>(size)});
    }
  }
  if (table->rows_.size() != layout.rows) return nullptr;
  table->layout_ = std::move(layout);
  table->file_ = std::move(file);
  return table;
}

std::size_t FixedRowTable::Find(std::int64_t key) const {
  const auto it = std::lower_bound(rows_.begin(), rows_.end(), key,
                                   [](const Row& row, std::int64_t k) { return row.key < k; });
  return it != rows_.end() && it->key == key ? static_cast<std::size_t>(it - rows_.begin()) : rows_.size();
}

common::Value FixedRowTable::Value(std::size_t row, std::size_t column) const {
  const Row& r = rows_[row];
  const FixedColumn& c = layout_.columns[column];
  const unsigned char* start = file_->data() + r.at;
  const bool set = start[r.size - mask_bytes_ + c.number / 8] >> (c.number % 8) & 1;
  if (c.type == MDB_BOOL) return set;  // kept in the null mask: set is Yes
  if (!set) return common::Null{};
  return FixedValue(c.type, start + 2 + c.offset, static_cast<int>(c.size));
}

}  // namespace ado::detail
