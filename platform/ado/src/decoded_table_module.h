#pragma once
// A DecodedTable as a read-only SQLite virtual table, planned and read as the copy with its key
// indexes would be: a statement's equality constraints on the leading columns of an index read
// just those rows, in the index's order; a statement that needs only an index's columns reads
// that index; anything else reads every row in stored order.
#include <sqlite3.h>

#include <string_view>

#include "decoded_table.h"

namespace ado::detail {

// Creates the table `name` in `db` over `rows`, its columns declared with `declared_type`'s types,
// as a copied table's would be. `rows` must outlive the connection's use of the table.
void CreateDecodedTable(sqlite3* db, std::string_view name, const DecodedTable& rows,
                        const char* (*declared_type)(ColumnKind));

}  // namespace ado::detail
