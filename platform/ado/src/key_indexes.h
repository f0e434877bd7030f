#pragma once
// Which indexes a table's key columns are given, and in which order they are built: the same for a
// table copied into SQLite and for one decoded into memory, so that statements see one shape.
#include <cstddef>
#include <functional>
#include <string_view>
#include <vector>

#include "sqlite_image.h"

namespace ado::detail {

// Each key column (unless the key is the table's rowid); then, for a table the reports read by
// row, the covering index of those statements; else, where a language has several rows, the
// language with each other key. `build` creates the index over the given column numbers and
// tells whether it came out unique.
void BuildKeyIndexes(std::string_view table, const std::vector<ColumnSchema>& columns, bool key_is_rowid,
                     const std::function<bool(const std::vector<std::size_t>&)>& build);

// The name of the index over `columns` of `table`.
std::string KeyIndexName(std::string_view table, const std::vector<ColumnSchema>& columns,
                         const std::vector<std::size_t>& index_columns);

}  // namespace ado::detail
