/*
 * Builds one-column tables for tests: Lines generates its values and leaves the table to
 * OneColumn, where an empty list gives a column without rows.
 */
#include "memory_tables.h"

namespace reporting_test {

reporting::MemoryTable OneColumn(const std::string& column, const std::vector<common::Value>& values) {
  reporting::MemoryTable table{{column}, {}};
  for (const common::Value& v : values) table.rows.push_back({v});
  return table;
}

reporting::MemoryTable Lines(int count) {
  std::vector<common::Value> values;
  for (int i = 0; i < count; ++i) values.emplace_back("L" + std::to_string(i));
  return OneColumn("Line", values);
}

}  // namespace reporting_test
