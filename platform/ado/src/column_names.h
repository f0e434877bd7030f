#pragma once
// Result column names as Jet gives them.
#include <sqlite3.h>

#include <string>
#include <string_view>
#include <vector>

namespace ado::detail {

// A column taken straight from a table is named by its origin column (SQLite would add ":1" to
// repeats); an alias stays as written. A name that then occurs more than once is given as
// "Table.Column", the table named as in the statement.
std::vector<std::string> JetColumnNames(sqlite3_stmt* statement, std::string_view sql,
                                        const std::vector<std::string>& tables);

}  // namespace ado::detail
