#pragma once
// Receives a description as it is read, so that rows need not all be held in memory.
#include <stdexcept>
#include <string>
#include <vector>

#include "description.h"

namespace mkmdb {

class RowRejected : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class DescriptionSink {
 public:
  virtual ~DescriptionSink() = default;
  // A table whose columns are complete; called before any of its rows.
  virtual void OnTable(const Table& table) = 0;
  // One row, a value for every column of the table, in column order. Throws RowRejected
  // for a row that Jet cannot store; the reader adds the place in the description.
  virtual void OnRow(const Table& table, const std::vector<FieldValue>& values) = 0;
  // The whole description was read without fault.
  virtual void OnEnd(const std::u16string& password) = 0;
};

}  // namespace mkmdb
