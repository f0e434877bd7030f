#include "sqlite_image.h"

#include "ado/ado.h"
#include "decoded_table_module.h"
#include "file_table_module.h"
#include "jet_collation.h"
#include "jet_functions.h"
#include "key_columns.h"
#include "key_indexes.h"
#include "sealed_pages_vfs.h"
#include "text_util.h"

namespace ado::detail {
namespace {

std::string CreateTableStatement(std::string_view name, const std::vector<ColumnSchema>& columns,
                                 const ColumnSchema* rowid_key) {
  std::string create = "CREATE TABLE " + QuotedName(name) + " (";
  for (std::size_t i = 0; i < columns.size(); ++i) {
    create += (i ? ", " : "") + QuotedName(columns[i].name) + " " +
              (&columns[i] == rowid_key ? "INTEGER PRIMARY KEY" : DeclaredType(columns[i].kind));
  }
  return create + ")";
}

// Only reading: a statement never changes, attaches or configures anything.
int ReadOnlyAuthorizer(void*, int action, const char*, const char*, const char*, const char*) {
  switch (action) {
    case SQLITE_SELECT:
    case SQLITE_READ:
    case SQLITE_FUNCTION:
    case SQLITE_RECURSIVE:
      return SQLITE_OK;
    default:
      return SQLITE_DENY;
  }
}

// The copy on disk: its one connection holds it for good (no check of the file before each
// statement), the journal of a change undone is kept in memory, nothing waits for the disk, and
// the page cache holds this many KB.
constexpr const char* kOnDiskSettings =
    "PRAGMA locking_mode = EXCLUSIVE; PRAGMA journal_mode = MEMORY; PRAGMA synchronous = OFF; "
    "PRAGMA cache_size = -1024";

}  // namespace

const char* DeclaredType(ColumnKind kind) {
  switch (kind) {
    case ColumnKind::Integer: return "INTEGER";
    case ColumnKind::Real: return "REAL";
    case ColumnKind::Text: return "TEXT COLLATE JET";
    case ColumnKind::Boolean: return "BOOLEAN";
    case ColumnKind::Blob: return "BLOB";
  }
  return "";
}

SqliteImage::SqliteImage() {
  // No memory statistics: they take a lock around every allocation of SQLite's, of which a
  // report's statements make millions. Possible only before SQLite's first use in the process.
  static const int memory_statistics_off = sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0);
  static_cast<void>(memory_statistics_off);
  // The copy's pages beyond what its cache holds wait on disk, sealed; where no temporary file
  // can be had, all of them stay in memory.
  constexpr int kFlags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
  sqlite3* raw = nullptr;
  const char* vfs = SealedPagesVfs();
  bool on_disk = vfs && sqlite3_open_v2("copy", &raw, kFlags, vfs) == SQLITE_OK;
  db_.reset(raw);
  on_disk = on_disk && sqlite3_exec(db(), kOnDiskSettings, nullptr, nullptr, nullptr) == SQLITE_OK;
  if (!on_disk) {
    raw = nullptr;
    const int rc = sqlite3_open_v2(":memory:", &raw, kFlags, nullptr);
    db_.reset(raw);
    if (rc != SQLITE_OK) throw Error("Cannot create the working copy of the database.");
  }
  RegisterJetCollation(db());
  RegisterJetFunctions(db());
  sqlite3_limit(db(), SQLITE_LIMIT_ATTACHED, 0);
  // Sorts (index builds, ORDER BY) stay in memory: nothing of the database goes to a temporary file.
  Exec("PRAGMA temp_store = MEMORY");
  Exec("BEGIN");
}

SqliteImage::~SqliteImage() = default;

void SqliteImage::Exec(const std::string& sql) {
  char* message = nullptr;
  if (sqlite3_exec(db(), sql.c_str(), nullptr, nullptr, &message) != SQLITE_OK) {
    std::string text = message ? message : sqlite3_errmsg(db());
    sqlite3_free(message);
    throw Error("Cannot build the working copy of the database: " + text);
  }
}

bool SqliteImage::Query(const std::string& sql, std::int64_t& result) {
  sqlite3_stmt* raw = nullptr;
  if (sqlite3_prepare_v2(db(), sql.c_str(), -1, &raw, nullptr) != SQLITE_OK) return false;
  const std::unique_ptr<sqlite3_stmt, Deleter> statement(raw);
  if (sqlite3_step(raw) != SQLITE_ROW) return false;
  result = sqlite3_column_int64(raw, 0);
  return true;
}

void SqliteImage::AddTable(std::string_view name, std::vector<ColumnSchema> columns) {
  insert_.reset();
  Exec(CreateTableStatement(name, columns, nullptr));
  std::string insert = "INSERT INTO " + QuotedName(name) + " VALUES (";
  for (std::size_t i = 0; i < columns.size(); ++i) insert += i ? ",?" : "?";
  sqlite3_stmt* raw = nullptr;
  if (sqlite3_prepare_v2(db(), (insert + ")").c_str(), -1, &raw, nullptr) != SQLITE_OK) {
    throw Error(std::string("Cannot build the working copy of the database: ") + sqlite3_errmsg(db()));
  }
  insert_.reset(raw);
  std::vector<std::size_t> keys;
  for (std::size_t i = 0; i < columns.size(); ++i) {
    if (IsKeyColumn(columns[i].name)) keys.push_back(i);
  }
  tables_.push_back({std::string(name), std::move(columns), RepeatedKeys(std::move(keys))});
  table_names_.emplace_back(name);
}

void SqliteImage::AddFileTable(std::string_view name, std::unique_ptr<const FixedRowTable> rows) {
  insert_.reset();
  CreateFileTable(db(), name, *rows, DeclaredType);
  file_tables_.push_back(std::move(rows));
  table_names_.emplace_back(name);
  virtual_tables_.emplace_back(name);
}

void SqliteImage::AddDecodedTable(std::unique_ptr<const DecodedTable> rows, std::future<void> indexes) {
  if (indexes.valid()) pending_indexes_.push_back(std::move(indexes));
  insert_.reset();
  CreateDecodedTable(db(), rows->name(), *rows, DeclaredType);
  table_names_.push_back(rows->name());
  virtual_tables_.push_back(rows->name());
  decoded_tables_.push_back(std::move(rows));
}

void SqliteImage::AddRow(const std::vector<common::Value>& values) {
  sqlite3_stmt* s = insert_.get();
  const auto& columns = tables_.back().columns;
  tables_.back().repeated.Add(values);
  for (std::size_t i = 0; i < columns.size(); ++i) {
    const int n = static_cast<int>(i) + 1;
    const common::Value& v = i < values.size() ? values[i] : common::Value{};
    if (const auto* b = std::get_if<bool>(&v)) {
      sqlite3_bind_int(s, n, *b ? -1 : 0);
    } else if (const auto* l = std::get_if<std::int64_t>(&v)) {
      sqlite3_bind_int64(s, n, *l);
    } else if (const auto* d = std::get_if<double>(&v)) {
      sqlite3_bind_double(s, n, *d);
    } else if (const auto* t = std::get_if<std::string>(&v)) {
      if (columns[i].kind == ColumnKind::Blob) {
        sqlite3_bind_blob64(s, n, t->data(), t->size(), SQLITE_TRANSIENT);
      } else {
        sqlite3_bind_text64(s, n, t->data(), t->size(), SQLITE_TRANSIENT, SQLITE_UTF8);
      }
    } else {
      sqlite3_bind_null(s, n);
    }
  }
  if (sqlite3_step(s) != SQLITE_DONE) {
    throw Error(std::string("Cannot build the working copy of the database: ") + sqlite3_errmsg(db()));
  }
  sqlite3_reset(s);
}

// A table keyed by one whole-number column (the analysis records) is stored under that key, so
// a join on it finds the row in one step; the rows keep their order, which the key follows.
bool SqliteImage::KeyAsRowid(const Table& table) {
  const ColumnSchema* key = nullptr;
  for (const auto& c : table.columns) {
    if (!IsKeyColumn(c.name)) continue;
    if (key) return false;
    key = &c;
  }
  if (!key || key->kind != ColumnKind::Integer) return false;
  const std::string t = QuotedName(table.name), k = QuotedName(key->name);
  std::int64_t unordered = 0, irregular = 0;
  if (!Query("SELECT count(*) FROM " + t + " a, " + t + " b WHERE b.rowid = a.rowid + 1 AND b." + k + " <= a." + k,
             unordered) ||
      !Query("SELECT count(*) FROM " + t + " WHERE typeof(" + k + ") <> 'integer'", irregular) || unordered ||
      irregular) {
    return false;
  }
  const std::string staging = QuotedName(table.name + " (loading)");
  Exec("ALTER TABLE " + t + " RENAME TO " + staging);
  Exec(CreateTableStatement(table.name, table.columns, key));
  Exec("INSERT INTO " + t + " SELECT * FROM " + staging + " ORDER BY rowid");
  Exec("DROP TABLE " + staging);
  return true;
}

// Unique where the data allows it: the planner then knows that a key picks one row, which lets
// it drop sorts on the columns of that row.
bool SqliteImage::CreateIndex(const Table& table, const std::vector<std::size_t>& index_columns,
                              bool may_be_unique) {
  std::string columns;
  for (const std::size_t c : index_columns) {
    columns += (columns.empty() ? "" : ", ") + QuotedName(table.columns[c].name);
  }
  const std::string rest = QuotedName(KeyIndexName(table.name, table.columns, index_columns)) + " ON " +
                           QuotedName(table.name) + " (" + columns + ")";
  if (may_be_unique &&
      sqlite3_exec(db(), ("CREATE UNIQUE INDEX " + rest).c_str(), nullptr, nullptr, nullptr) == SQLITE_OK) {
    return true;
  }
  Exec("CREATE INDEX " + rest);
  return false;
}

void SqliteImage::CreateIndexes(const Table& table) {
  BuildKeyIndexes(table.name, table.columns, KeyAsRowid(table), [&](const std::vector<std::size_t>& columns) {
    return CreateIndex(table, columns, columns.size() != 1 || !table.repeated.Repeated(columns[0]));
  });
}

void SqliteImage::Finish() {
  insert_.reset();
  for (const auto& table : tables_) CreateIndexes(table);
  tables_ = std::vector<Table>();  // the keys seen while copying, needed only for the indexes
  Exec("COMMIT");
  Exec("ANALYZE");  // of the copied tables only: SQLite gathers nothing for virtual tables
  for (auto& indexes : pending_indexes_) indexes.get();
  pending_indexes_.clear();
  Exec("PRAGMA query_only = ON");
  // Storing a table again under its key made SQLite read its schema anew, which disconnects the
  // virtual tables; connecting one declares its columns, which the authorizer below would refuse.
  for (const auto& name : virtual_tables_) Exec("SELECT * FROM " + QuotedName(name) + " LIMIT 0");
  sqlite3_set_authorizer(db(), ReadOnlyAuthorizer, nullptr);
}

}  // namespace ado::detail
