#pragma once
// The in-memory SQLite copy of one database: its tables are created and filled by a loader, then
// the key columns are indexed and the copy becomes read-only.
#include <sqlite3.h>

#include <future>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "common/value.h"
#include "repeated_keys.h"

namespace ado::detail {

enum class ColumnKind { Integer, Real, Text, Boolean, Blob };

struct ColumnSchema {
  std::string name;
  ColumnKind kind;
};

// The declared type of a Boolean column; results of such columns come back as bool.
inline constexpr std::string_view kBooleanDeclType = "BOOLEAN";
// The type a column of `kind` is declared with (text columns with the Jet collation).
const char* DeclaredType(ColumnKind kind);

class FixedRowTable;
class DecodedTable;

class SqliteImage {
 public:
  SqliteImage();
  ~SqliteImage();
  SqliteImage(const SqliteImage&) = delete;
  SqliteImage& operator=(const SqliteImage&) = delete;

  // Creates a table; the rows that follow belong to it.
  void AddTable(std::string_view name, std::vector<ColumnSchema> columns);
  // A table read from the file's rows as statements reach them (not indexed, not copied).
  void AddFileTable(std::string_view name, std::unique_ptr<const FixedRowTable> rows);
  // A table decoded into memory with its key indexes (not copied). `indexes`, where given, is
  // still building them beside the load: no statement reads the table before Finish waits for it.
  void AddDecodedTable(std::unique_ptr<const DecodedTable> rows, std::future<void> indexes = {});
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
  struct Table {
    std::string name;
    std::vector<ColumnSchema> columns;
    RepeatedKeys repeated;
  };
  void Exec(const std::string& sql);
  bool Query(const std::string& sql, std::int64_t& result);
  bool KeyAsRowid(const Table& table);
  void CreateIndexes(const Table& table);
  // Whether it is unique; only tried unique where `may_be_unique`.
  bool CreateIndex(const Table& table, const std::vector<std::size_t>& index_columns, bool may_be_unique);

  std::vector<std::unique_ptr<const FixedRowTable>> file_tables_;  // outlive the connection's use
  std::vector<std::unique_ptr<const DecodedTable>> decoded_tables_;
  std::vector<std::future<void>> pending_indexes_;  // of decoded tables; end before those tables
  std::unique_ptr<sqlite3, Deleter> db_;
  std::unique_ptr<sqlite3_stmt, Deleter> insert_;
  std::vector<Table> tables_;
  std::vector<std::string> table_names_;
  std::vector<std::string> virtual_tables_;
};

}  // namespace ado::detail
