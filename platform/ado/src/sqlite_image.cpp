#include "sqlite_image.h"

#include <array>

#include "ado/ado.h"
#include "jet_collation.h"
#include "jet_functions.h"
#include "text_util.h"

namespace ado::detail {
namespace {

// The columns that statements filter and join on.
constexpr std::array<std::string_view, 5> kKeyColumns = {"langid", "componentid", "fileid", "analysisid",
                                                          "settingsid"};

std::string Quoted(std::string_view name) {
  std::string out = "\"";
  for (char c : name) {
    if (c == '"') out += '"';
    out += c;
  }
  return out + '"';
}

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

bool IsKeyColumn(std::string_view name) {
  const std::string lower = ToLowerAscii(name);
  for (auto key : kKeyColumns) {
    if (lower == key) return true;
  }
  return false;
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

}  // namespace

SqliteImage::SqliteImage() {
  sqlite3* raw = nullptr;
  const int rc = sqlite3_open_v2(":memory:", &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
  db_.reset(raw);
  if (rc != SQLITE_OK) throw Error("Cannot create the in-memory database.");
  RegisterJetCollation(db());
  RegisterJetFunctions(db());
  sqlite3_limit(db(), SQLITE_LIMIT_ATTACHED, 0);
  Exec("BEGIN");
}

SqliteImage::~SqliteImage() = default;

void SqliteImage::Exec(const std::string& sql) {
  char* message = nullptr;
  if (sqlite3_exec(db(), sql.c_str(), nullptr, nullptr, &message) != SQLITE_OK) {
    std::string text = message ? message : sqlite3_errmsg(db());
    sqlite3_free(message);
    throw Error("Cannot build the in-memory copy of the database: " + text);
  }
}

void SqliteImage::AddTable(std::string_view name, std::vector<ColumnSchema> columns) {
  FinishTable();
  std::string create = "CREATE TABLE " + Quoted(name) + " (";
  std::string insert = "INSERT INTO " + Quoted(name) + " VALUES (";
  for (std::size_t i = 0; i < columns.size(); ++i) {
    create += (i ? ", " : "") + Quoted(columns[i].name) + " " + DeclaredType(columns[i].kind);
    insert += i ? ",?" : "?";
  }
  Exec(create + ")");

  std::vector<std::string> keys;
  for (const auto& c : columns) {
    if (IsKeyColumn(c.name)) keys.push_back(c.name);
  }
  const std::string table(name);
  for (const auto& key : keys) {
    index_statements_.push_back("CREATE INDEX " + Quoted("ix_" + table + "_" + key) + " ON " + Quoted(table) +
                                " (" + Quoted(key) + ")");
  }
  // The language with the other key of the row: a language's components or files in one step.
  for (const auto& key : keys) {
    if (keys.front() != key && EqualsIgnoreCase(keys.front(), "LangID")) {
      index_statements_.push_back("CREATE INDEX " + Quoted("ix_" + table + "_" + keys.front() + "_" + key) +
                                  " ON " + Quoted(table) + " (" + Quoted(keys.front()) + ", " + Quoted(key) + ")");
    }
  }

  sqlite3_stmt* raw = nullptr;
  if (sqlite3_prepare_v2(db(), (insert + ")").c_str(), -1, &raw, nullptr) != SQLITE_OK) {
    throw Error(std::string("Cannot build the in-memory copy of the database: ") + sqlite3_errmsg(db()));
  }
  insert_.reset(raw);
  columns_ = std::move(columns);
  table_names_.emplace_back(name);
}

void SqliteImage::AddRow(const std::vector<common::Value>& values) {
  sqlite3_stmt* s = insert_.get();
  for (std::size_t i = 0; i < columns_.size(); ++i) {
    const int n = static_cast<int>(i) + 1;
    const common::Value& v = i < values.size() ? values[i] : common::Value{};
    if (const auto* b = std::get_if<bool>(&v)) {
      sqlite3_bind_int(s, n, *b ? -1 : 0);
    } else if (const auto* l = std::get_if<std::int64_t>(&v)) {
      sqlite3_bind_int64(s, n, *l);
    } else if (const auto* d = std::get_if<double>(&v)) {
      sqlite3_bind_double(s, n, *d);
    } else if (const auto* t = std::get_if<std::string>(&v)) {
      if (columns_[i].kind == ColumnKind::Blob) {
        sqlite3_bind_blob64(s, n, t->data(), t->size(), SQLITE_TRANSIENT);
      } else {
        sqlite3_bind_text64(s, n, t->data(), t->size(), SQLITE_TRANSIENT, SQLITE_UTF8);
      }
    } else {
      sqlite3_bind_null(s, n);
    }
  }
  if (sqlite3_step(s) != SQLITE_DONE) {
    throw Error(std::string("Cannot build the in-memory copy of the database: ") + sqlite3_errmsg(db()));
  }
  sqlite3_reset(s);
}

void SqliteImage::FinishTable() { insert_.reset(); }

void SqliteImage::Finish() {
  FinishTable();
  for (const auto& statement : index_statements_) Exec(statement);
  Exec("COMMIT");
  Exec("ANALYZE");
  Exec("PRAGMA query_only = ON");
  sqlite3_set_authorizer(db(), ReadOnlyAuthorizer, nullptr);
}

}  // namespace ado::detail
