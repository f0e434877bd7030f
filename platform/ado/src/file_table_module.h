#pragma once
// A FixedRowTable as a read-only SQLite virtual table: a statement that compares its key with a
// value reads that one row; any other statement reads the rows in key order.
#include <sqlite3.h>

#include <memory>
#include <string_view>

#include "fixed_row_table.h"

namespace ado::detail {

// Creates the table `name` in `db` over `rows`, its columns declared with `declared_type`'s types,
// as a copied table's would be. `rows` must outlive the connection's use of the table.
void CreateFileTable(sqlite3* db, std::string_view name, const FixedRowTable& rows,
                     const char* (*declared_type)(ColumnKind));

}  // namespace ado::detail
