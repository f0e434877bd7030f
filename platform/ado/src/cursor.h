#pragma once
// An open forward-only result: a prepared statement and the fields of its current row. A cursor
// belongs to the thread that opened it, as the loaded copy it reads does.
#include <memory>
#include <string>
#include <vector>

#include "ado/ado.h"
#include "loaded_database.h"
#include "statement_cache.h"

namespace ado::detail {

class Cursor {
 public:
  Cursor(std::shared_ptr<LoadedDatabase> database, std::string_view sql);
  ~Cursor();
  Cursor(const Cursor&) = delete;
  Cursor& operator=(const Cursor&) = delete;

  bool eof() const { return eof_; }
  void Next();
  const std::vector<Field>& fields() const { return prepared_->fields; }
  // The value of column `index` in the current row, into `value`.
  void LoadValue(std::size_t index, common::Value& value) const;
  // The first column named `name`, letter case ignored; fields().size() when there is none.
  std::size_t FieldIndex(std::string_view name) const;

 private:
  void Step();
  [[noreturn]] void Fail(const std::string& message) const;
  std::unique_ptr<PreparedStatement> Prepare(const std::string& text);

  std::shared_ptr<LoadedDatabase> database_;  // keeps the copy alive while the cursor reads it
  std::string sql_;                           // as given, for errors and for naming columns
  std::string key_;                           // the prepared form
  std::unique_ptr<PreparedStatement> prepared_;
  bool eof_ = false;
};

}  // namespace ado::detail
