#include "key_indexes.h"

#include <array>
#include <optional>
#include <string>

#include "key_columns.h"
#include "text_util.h"

namespace ado::detail {
namespace {

// Beyond the keys, for the row statements the reports run thousands of times: the files of a
// component in file-name order, and a language's active files and components with the analysis
// record they join, each answered from the index alone.
struct RowIndex {
  std::string_view table;
  std::array<std::string_view, 4> columns;
};
constexpr std::array<RowIndex, 3> kRowIndexes = {{
    {"File", {"ComponentID", "FileName", "FileID", ""}},
    {"LangCompFile", {"LangID", "FileID", "IsActive", "AnalysisID"}},
    {"LangComp", {"LangID", "ComponentID", "IsActive", "AnalysisID"}},
}};

std::optional<std::size_t> FindColumn(const std::vector<ColumnSchema>& columns, std::string_view name) {
  for (std::size_t i = 0; i < columns.size(); ++i) {
    if (EqualsIgnoreCase(columns[i].name, name)) return i;
  }
  return std::nullopt;
}

}  // namespace

std::string KeyIndexName(std::string_view table, const std::vector<ColumnSchema>& columns,
                         const std::vector<std::size_t>& index_columns) {
  std::string name = "ix_" + std::string(table);
  for (const std::size_t c : index_columns) name += "_" + columns[c].name;
  return name;
}

void BuildKeyIndexes(std::string_view table, const std::vector<ColumnSchema>& columns, bool key_is_rowid,
                     const std::function<bool(const std::vector<std::size_t>&)>& build) {
  std::vector<std::size_t> keys;
  bool unique_language = false;
  for (std::size_t i = 0; i < columns.size(); ++i) {
    if (!IsKeyColumn(columns[i].name)) continue;
    keys.push_back(i);
    if (key_is_rowid) continue;
    const bool unique = build({i});
    unique_language |= unique && EqualsIgnoreCase(columns[i].name, "LangID");
  }
  for (const auto& row_index : kRowIndexes) {
    if (!EqualsIgnoreCase(row_index.table, table)) continue;
    std::vector<std::size_t> index;
    for (auto column : row_index.columns) {
      if (column.empty()) continue;
      const auto c = FindColumn(columns, column);
      if (!c) return;  // not the table the reports read
      index.push_back(*c);
    }
    build(index);
    return;
  }
  // A language's rows by their other key, where a language has several rows.
  if (unique_language) return;
  for (const std::size_t language : keys) {
    if (!EqualsIgnoreCase(columns[language].name, "LangID")) continue;
    for (const std::size_t key : keys) {
      if (key != language) build({language, key});
    }
  }
}

}  // namespace ado::detail
