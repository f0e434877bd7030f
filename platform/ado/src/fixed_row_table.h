#pragma once
// A table of fixed-size number columns keyed by one ascending whole number, read from the rows in
// the file when a statement reaches them instead of being copied: only the place of each row is
// kept, and its key where the keys have a gap. This is how the analysis records (one row per
// AnalysisID) are served.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "jet_file.h"
#include "jet_values.h"
#include "sqlite_image.h"

namespace ado::detail {

struct FixedColumn {
  std::string name;
  ColumnKind kind;
  int type;             // MDB_* column type, one that IsFixedNumberType accepts
  unsigned number;      // its bit in a row's null mask (Yes/No columns: the value itself)
  unsigned offset = 0;  // in the fixed part of a row
  unsigned size = 0;
};

// Where the table is in the file and how its rows are laid out.
struct FixedTableLayout {
  std::uint32_t definition_page = 0;
  std::vector<std::uint32_t> pages;  // the pages its usage map assigns, in order
  unsigned rows = 0;                 // as its definition records
  std::vector<FixedColumn> columns;  // numbered 0..n-1 in the rows as in the definition
  std::size_t key = 0;               // index of the key column, a whole number
};

class FixedRowTable {
 public:
  // Reads the key and place of every row. Null when a row does not have the plain layout (another
  // number of columns, a variable part, an overflow row), a key is Null or not above the one
  // before, or the rows found are not as many as the definition records: such a table is copied.
  static std::unique_ptr<FixedRowTable> Scan(std::shared_ptr<const JetFile> file, FixedTableLayout layout);

  const std::vector<FixedColumn>& columns() const { return layout_.columns; }
  std::size_t key_column() const { return layout_.key; }
  const std::string& path() const { return file_->path(); }
  std::size_t size() const { return rows_; }
  std::int64_t Key(std::size_t row) const {
    return dense_ ? std::int64_t{first_key_} + static_cast<std::int64_t>(row) : keys_[row];
  }
  // The row holding `key`, or size().
  std::size_t Find(std::int64_t key) const;
  // The values of row `row` as the file holds them now, one per column: Yes/No as -1 / 0 (as
  // Jet stores them), kind None where the row holds no value. False when the file no longer holds
  // the row that was found there (changed in place or cut since the load).
  bool ReadValues(std::size_t row, std::vector<FixedNumber>& values) const;

 private:
  // Whether `row` (`size` bytes) has the plain layout with a key; the key goes to `key`.
  bool PlainRow(const unsigned char* row, std::size_t size, std::int64_t& key) const;
  const unsigned char* Page(std::uint32_t page) const;  // null when the file no longer holds it
  // Calls `row(start, end)` for each row of data page `p` that is not deleted, in order, while it
  // returns true. False when the page holds an overflow row or a row table past its end.
  template <typename Row>
  static bool EachRow(const unsigned char* p, Row row);

  FixedTableLayout layout_;
  std::shared_ptr<const JetFile> file_;
  // The pages holding rows, in order, and the number of the first row of each; each row's key
  // where the keys have a gap.
  std::vector<std::uint32_t> pages_;
  std::vector<std::uint32_t> first_rows_;
  std::size_t rows_ = 0;
  std::vector<std::int32_t> keys_;
  bool dense_ = false;  // the keys run without a gap: a key's row is its distance from the first
  std::int32_t first_key_ = 0;
  unsigned mask_bytes_ = 0;
  std::size_t minimum_row_ = 0;
  // The last pages read: a component's records lie together, a scan reads page after page.
  static constexpr std::size_t kPagesKept = 8;
  mutable std::array<std::uint32_t, kPagesKept> kept_pages_{};
  mutable std::array<bool, kPagesKept> kept_{};
  mutable std::vector<unsigned char> kept_bytes_;
};

}  // namespace ado::detail
