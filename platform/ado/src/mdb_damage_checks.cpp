/*
 * Tests what a damaged file could make libmdb misread, before its answers are relied on. The table
 * readers in the loader run the column test right after a definition is read. The long-value test
 * runs once, after the catalog's own definition has passed and before libmdb reads the catalog.
 * Both stop at the first fault and return false, leaving the error to the caller.
 */
#include "mdb_damage_checks.h"

#include <cstdint>
#include <memory>
#include <vector>

#include "jet_values.h"
#include "long_value_pages.h"

namespace ado::detail {
namespace {

// In the first page of a table definition: how many columns a row has, deleted ones included.
constexpr std::size_t kMaxColumnsOffset = 0x29;

}  // namespace

bool ColumnsFitTable(const MdbTableDef& table, std::span<const unsigned char> definition_page) {
  if (definition_page.size() < MDB_PGSIZE) return false;
  const unsigned max_columns = ReadLittleEndian<std::uint16_t>(definition_page.data() + kMaxColumnsOffset);
  // Deleted columns keep their numbers, so the live ones may be fewer than the limit but not more.
  if (table.num_cols > max_columns || table.num_var_cols > max_columns) return false;
  std::vector<bool> number_taken(max_columns), index_taken(max_columns);
  std::vector<bool> byte_taken(MDB_PGSIZE);
  for (unsigned i = 0; i < table.num_cols; ++i) {
    const auto* col = static_cast<const MdbColumn*>(g_ptr_array_index(table.columns, i));
    if (col->col_num < 0 || static_cast<unsigned>(col->col_num) >= max_columns) return false;
    if (number_taken[static_cast<unsigned>(col->col_num)]) return false;
    number_taken[static_cast<unsigned>(col->col_num)] = true;
    if (!col->is_fixed) {
      if (col->var_col_num >= max_columns || index_taken[col->var_col_num]) return false;
      index_taken[col->var_col_num] = true;
    } else if (col->col_type != MDB_BOOL) {  // a Yes/No value lives in the null mask
      // The range is checked first because the loop indexes one flag per page byte. A column at
      // offset 4 of size 4 takes bytes 4 to 7, so another one starting at 6 is refused.
      if (col->fixed_offset < 0 || col->col_size <= 0 || col->fixed_offset + col->col_size > MDB_PGSIZE) return false;
      for (int b = col->fixed_offset; b < col->fixed_offset + col->col_size; ++b) {
        if (byte_taken[static_cast<std::size_t>(b)]) return false;
        byte_taken[static_cast<std::size_t>(b)] = true;
      }
    }
  }
  return true;
}

bool CatalogLongValuesInsideFile(MdbCatalogEntry& catalog, std::span<const unsigned char> file) {
  const std::unique_ptr<MdbTableDef, void (*)(MdbTableDef*)> table(mdb_read_table(&catalog), mdb_free_tabledef);
  if (!table || !mdb_read_columns(table.get())) return false;
  int column = -1;
  for (unsigned i = 0; i < table->num_cols; ++i) {
    const auto* col = static_cast<const MdbColumn*>(g_ptr_array_index(table->columns, i));
    if (g_ascii_strcasecmp(col->name, "LvProp") == 0) column = static_cast<int>(i);
  }
  // Without the column there are no long values to follow.
  if (column < 0) return true;
  MdbHandle* mdb = catalog.mdb;
  std::vector<MdbField> fields(table->num_cols + 1);
  mdb_rewind_table(table.get());
  while (mdb_fetch_row(table.get())) {
    int start = 0;
    std::size_t size = 0;
    if (mdb_find_row(mdb, static_cast<int>(table->cur_row) - 1, &start, &size) != 0 || start < 0 ||
        static_cast<std::size_t>(start) + size > MDB_PGSIZE ||
        mdb_crack_row(table.get(), start, size, fields.data()) < static_cast<int>(table->num_cols)) {
      return false;
    }
    for (unsigned f = 0; f < table->num_cols; ++f) {
      const MdbField& field = fields[f];
      // Fields are matched by column number, not by their place in the array; a null or empty
      // value holds no pointer to follow.
      if (field.colnum != column || field.is_null || field.siz == 0) continue;
      const auto* value = static_cast<const unsigned char*>(field.value);
      // The value must lie in the page buffer before a span is made over it.
      if (field.siz < 0 || value < mdb->pg_buf || value + field.siz > mdb->pg_buf + MDB_PGSIZE) return false;
      if (!LongValueInsideFile({value, static_cast<std::size_t>(field.siz)}, file)) return false;
    }
  }
  // A scan that ends early also gets here; LoadMdbTables compares the catalog's row count
  // afterwards.
  return true;
}

}  // namespace ado::detail
