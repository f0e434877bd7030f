#pragma once
// An open forward-only result: a prepared statement and the fields of its current row.
#include <sqlite3.h>

#include <memory>
#include <string>
#include <vector>

#include "ado/ado.h"
#include "loaded_database.h"

namespace ado::detail {

class Cursor {
 public:
  Cursor(std::shared_ptr<LoadedDatabase> database, std::string_view sql);
  Cursor(const Cursor&) = delete;
  Cursor& operator=(const Cursor&) = delete;

  bool eof() const { return eof_; }
  void Next();
  const std::vector<Field>& fields() const { return fields_; }

 private:
  void Step();
  [[noreturn]] void Fail(const std::string& message) const;

  std::shared_ptr<LoadedDatabase> database_;  // keeps the copy alive while the cursor reads it
  std::string sql_;
  struct Finalize {
    void operator()(sqlite3_stmt* s) const { sqlite3_finalize(s); }
  };
  std::unique_ptr<sqlite3_stmt, Finalize> statement_;
  std::vector<Field> fields_;
  std::vector<bool> boolean_;  // columns declared Boolean
  bool eof_ = false;
};

}  // namespace ado::detail
