#pragma once
// The in-memory SQLite copy of one database: its tables are created and filled by a loader, then
// the key columns are indexed and the copy becomes read-only.
#include <sqlite3.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "common/value.h"

namespace ado::detail {

enum class ColumnKind { Integer, Real, Text, Boolean, Blob };

struct ColumnSchema {
  std::string name;
  ColumnKind kind;
};

// The declared type of a Boolean column; results of such columns come back as bool.
inline constexpr std::string_view kBooleanDeclType = "BOOLEAN";

class SqliteImage {
 public:
  SqliteImage();
  ~SqliteImage();
  SqliteImage(const SqliteImage&) = delete;
  SqliteImage& operator=(const SqliteImage&) = delete;

  // Creates a table; the rows that follow belong to it.
  void AddTable(std::string_view name, std::vector<ColumnSchema> columns);
  // One row of the last table, a value per column in order (Booleans held as bool).
  void AddRow(const std::vector<common::Value>& values);
  // Indexes the key columns, gathers statistics and refuses every later change.
  void Finish();

  sqlite3* db() const { return db_.get(); }
  // The table names as stored (for resolving how a statement names a table).
  const std::vector<std::string>& TableNames() const { return table_names_; }

 private:
  struct Deleter {
    void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
    void operator()(sqlite3_stmt* s) const { sqlite3_finalize(s); }
  };
  void Exec(const std::string& sql);
  void FinishTable();

  std::unique_ptr<sqlite3, Deleter> db_;
  std::unique_ptr<sqlite3_stmt, Deleter> insert_;
  std::vector<ColumnSchema> columns_;  // of the table being filled
  std::vector<std::string> table_names_;
  std::vector<std::string> index_statements_;
};

}  // namespace ado::detail
