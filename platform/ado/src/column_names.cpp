/*
 * Names the columns of a result in two passes. The first puts back the table's own column name
 * where SQLite has numbered a repeat, and counts names without regard to letter case; the second
 * puts the table in front of those that still collide.
 */
#include "column_names.h"

#include <unordered_map>

#include "jet_sql.h"
#include "text_util.h"

namespace ado::detail {
namespace {

// For the origin "ID", the names "id" and "ID:1" pass; "ID:" and "ID:x" do not.
bool IsOriginName(std::string_view name, std::string_view origin) {
  if (EqualsIgnoreCase(name, origin)) return true;
  if (name.size() <= origin.size() + 1 || !EqualsIgnoreCase(name.substr(0, origin.size()), origin) ||
      name[origin.size()] != ':') {
    return false;
  }
  for (char c : name.substr(origin.size() + 1)) {
    if (c < '0' || c > '9') return false;
  }
  return true;
}

}  // namespace

std::vector<std::string> JetColumnNames(sqlite3_stmt* statement, std::string_view sql,
                                        const std::vector<std::string>& tables) {
  const int count = sqlite3_column_count(statement);
  std::vector<std::string> names(static_cast<std::size_t>(count));
  std::vector<const char*> origin_tables(static_cast<std::size_t>(count), nullptr);
  std::unordered_map<std::string, int> occurrences;
  for (int i = 0; i < count; ++i) {
    const char* name = sqlite3_column_name(statement, i);
    const char* origin = sqlite3_column_origin_name(statement, i);
    std::string& out = names[static_cast<std::size_t>(i)];
    out = name ? name : "";
    // An alias that fails this test keeps a null origin table, so the second pass leaves it as
    // written even when it repeats.
    if (origin && IsOriginName(out, origin)) {
      out = origin;
      origin_tables[static_cast<std::size_t>(i)] = sqlite3_column_table_name(statement, i);
    }
    ++occurrences[ToLowerAscii(out)];
  }

  bool any_repeated = false;
  for (const auto& [name, n] : occurrences) any_repeated |= n > 1;
  if (!any_repeated) return names;

  const auto qualifiers = TableQualifiers(sql, tables);
  for (int i = 0; i < count; ++i) {
    std::string& name = names[static_cast<std::size_t>(i)];
    const char* table = origin_tables[static_cast<std::size_t>(i)];
    // The counts stay those of the first pass, so qualifying one of two equal names does not spare
    // the other.
    if (!table || occurrences[ToLowerAscii(name)] < 2) continue;
    const auto q = qualifiers.find(ToLowerAscii(table));
    name = (q != qualifiers.end() ? q->second : std::string(table)) + "." + name;
  }
  return names;
}

}  // namespace ado::detail
