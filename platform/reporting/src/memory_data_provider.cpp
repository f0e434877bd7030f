/*
 * Serves rows from tables held in memory, picked by matching the text of the SQL statement, which
 * is never parsed.
 */
#include "reporting/memory_data_provider.h"

#include <stdexcept>

namespace reporting {
namespace {

class MemoryCursor : public RowCursor {
 public:
  explicit MemoryCursor(const MemoryTable& table) : table_(table) {}
  bool AtEnd() const override { return row_ >= table_.rows.size(); }
  void MoveNext() override { ++row_; }
  std::size_t ColumnCount() const override { return table_.columns.size(); }
  const std::string& ColumnName(std::size_t index) const override { return table_.columns.at(index); }
  const common::Value& ColumnValue(std::size_t index) const override {
    // Both lookups are checked, so reading a row at the end throws std::out_of_range.
    return table_.rows.at(row_).at(index);
  }

 private:
  const MemoryTable& table_;
  std::size_t row_ = 0;
};

}  // namespace

std::unique_ptr<RowCursor> MemoryDataProvider::Open(std::string_view connection_string,
                                                    std::string_view sql) {
  // Recorded before the lookup, so a rejected statement is in the list too.
  statements_.push_back({std::string(connection_string), std::string(sql)});
  auto it = tables_.find(sql);
  if (it == tables_.end()) throw std::runtime_error("statement rejected: " + std::string(sql));
  // The cursor refers to the table inside tables_, which must outlive it.
  return std::make_unique<MemoryCursor>(it->second);
}

}  // namespace reporting
