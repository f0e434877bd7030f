#pragma once
// What the tables SQLite reads through this layer's virtual tables share: the table object SQLite
// keeps per connection, pointing at the rows it reads, and the creation of such a table under a
// module of its own, its columns declared as a copied table's would be.
#include <sqlite3.h>

#include <string_view>
#include <vector>

#include "sqlite_image.h"

namespace ado::detail {

struct RowsVirtualTable {
  sqlite3_vtab base{};
  const void* rows = nullptr;
};

template <typename Rows>
const Rows& RowsOf(sqlite3_vtab* vtab) {
  return *static_cast<const Rows*>(reinterpret_cast<RowsVirtualTable*>(vtab)->rows);
}

// A module reading rows with the given functions; connecting and disconnecting are shared.
sqlite3_module RowsModule(int (*best_index)(sqlite3_vtab*, sqlite3_index_info*),
                          int (*open)(sqlite3_vtab*, sqlite3_vtab_cursor**), int (*close)(sqlite3_vtab_cursor*),
                          int (*filter)(sqlite3_vtab_cursor*, int, const char*, int, sqlite3_value**),
                          int (*next)(sqlite3_vtab_cursor*), int (*eof)(sqlite3_vtab_cursor*),
                          int (*column)(sqlite3_vtab_cursor*, sqlite3_context*, int),
                          int (*rowid)(sqlite3_vtab_cursor*, sqlite3_int64*));

// Creates the table `name` in `db`, read by `module` from `rows` (which must outlive the
// connection's use of the table), with `columns` declared by `declared_type`.
void CreateRowsTable(sqlite3* db, std::string_view name, std::string_view module_prefix, const sqlite3_module& module,
                     const void* rows, const std::vector<ColumnSchema>& columns,
                     const char* (*declared_type)(ColumnKind));

}  // namespace ado::detail
