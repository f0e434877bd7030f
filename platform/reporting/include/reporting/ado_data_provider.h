#pragma once
// The production data provider: every statement opens a connection through the database
// access layer and runs over it.
#include "reporting/data_provider.h"

namespace reporting {

class AdoDataProvider : public DataProvider {
 public:
  std::unique_ptr<RowCursor> Open(std::string_view connection_string,
                                  std::string_view sql) override;
};

}  // namespace reporting
