#pragma once
// A data provider over tables held in memory, for tests: each statement text is mapped to a
// table of rows; a statement without a table is rejected. It records what ran.
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "reporting/data_provider.h"

namespace reporting {

struct MemoryTable {
  std::vector<std::string> columns;
  std::vector<std::vector<common::Value>> rows;
};

class MemoryDataProvider : public DataProvider {
 public:
  void AddTable(std::string sql, MemoryTable table) { tables_[std::move(sql)] = std::move(table); }

  std::unique_ptr<RowCursor> Open(std::string_view connection_string,
                                  std::string_view sql) override;

  struct Statement {
    std::string connection_string;
    std::string sql;
  };
  // Every statement opened, in order.
  const std::vector<Statement>& Statements() const { return statements_; }

 private:
  std::map<std::string, MemoryTable, std::less<>> tables_;
  std::vector<Statement> statements_;
};

}  // namespace reporting
