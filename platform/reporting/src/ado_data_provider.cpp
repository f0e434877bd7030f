/*
 * Runs a query through ADO and hands its rows to the caller one at a time. The cursor that Open
 * returns owns both the connection and the recordset; column names are read once at opening,
 * values from the recordset's current row.
 */
#include "reporting/ado_data_provider.h"

#include "ado/ado.h"

namespace reporting {
namespace {

class RecordsetCursor : public RowCursor {
 public:
  RecordsetCursor(std::string_view connection_string, std::string_view sql) {
    connection_.Open(connection_string);
    recordset_.Open(sql, connection_);
    // Fields cannot be read on an empty result, and without rows nothing is bound by name.
    if (recordset_.IsEof()) return;
    for (std::size_t i = 0; i < recordset_.FieldCount(); ++i)
      names_.push_back(recordset_.Fields(i).Name());
  }
  bool AtEnd() const override { return recordset_.IsEof(); }
  void MoveNext() override { recordset_.MoveNext(); }
  // Zero for a result without rows, since names_ then stays empty.
  std::size_t ColumnCount() const override { return names_.size(); }
  const std::string& ColumnName(std::size_t index) const override { return names_.at(index); }
  const common::Value& ColumnValue(std::size_t index) const override {
    return recordset_.Fields(index).Value();
  }

 private:
  // Declared before the recordset, so that it is destroyed after it.
  ado::Connection connection_;
  ado::Recordset recordset_;
  std::vector<std::string> names_;
};

}  // namespace

std::unique_ptr<RowCursor> AdoDataProvider::Open(std::string_view connection_string,
                                                 std::string_view sql) {
  return std::make_unique<RecordsetCursor>(connection_string, sql);
}

}  // namespace reporting
