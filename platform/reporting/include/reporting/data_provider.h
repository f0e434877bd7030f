#pragma once
// Where a layout's rows come from: a connection string and a statement give a cursor of rows.
// The production provider reads the project database (ado_data_provider.h); tests feed rows
// from memory (memory_data_provider.h).
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include "common/value.h"

namespace reporting {

class RowCursor {
 public:
  virtual ~RowCursor() = default;
  virtual bool AtEnd() const = 0;
  virtual void MoveNext() = 0;
  // Columns do not change from row to row.
  virtual std::size_t ColumnCount() const = 0;
  virtual const std::string& ColumnName(std::size_t index) const = 0;
  // The current row's value; only valid while not AtEnd().
  virtual const common::Value& ColumnValue(std::size_t index) const = 0;
};

class DataProvider {
 public:
  virtual ~DataProvider() = default;
  // Runs `sql` over `connection_string`; the cursor stands on the first row. A connection that
  // cannot be opened or a rejected statement throws a std::exception with the reason.
  virtual std::unique_ptr<RowCursor> Open(std::string_view connection_string,
                                          std::string_view sql) = 0;
};

}  // namespace reporting
