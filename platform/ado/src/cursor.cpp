/*
 * Runs one statement against the loaded database and moves through its rows. The constructor turns
 * the literals into parameters, takes a prepared statement for that text from the cache or makes
 * one, binds the values and steps to the first row. A step marks the fields as not loaded, and a
 * field fetches its value through LoadValue when it is asked for. The destructor gives the
 * statement back for the next cursor.
 */
#include "cursor.h"

#include "column_names.h"
#include "jet_sql.h"
#include "text_util.h"

namespace ado::detail {

Cursor::Cursor(std::shared_ptr<LoadedDatabase> database, std::string_view sql)
    : database_(std::move(database)), sql_(sql) {
  ParameterizedSql parameterized;
  try {
    parameterized = database_->forms().Parameterized(sql_);
  } catch (const Error& e) {
    Fail(e.what());
  }
  key_ = std::move(parameterized.text);
  // The cursor owns the statement until its destructor runs. If the constructor throws, that
  // destructor does not run, and the statement is destroyed instead of going back to the cache.
  prepared_ = database_->statements().Take(key_);
  if (!prepared_) prepared_ = Prepare(key_);

  sqlite3_stmt* s = prepared_->statement.get();
  for (std::size_t i = 0; i < parameterized.values.size(); ++i) {
    const int n = static_cast<int>(i) + 1;
    const common::Value& v = parameterized.values[i];
    if (const auto* l = std::get_if<std::int64_t>(&v)) {
      sqlite3_bind_int64(s, n, *l);
    } else if (const auto* d = std::get_if<double>(&v)) {
      sqlite3_bind_double(s, n, *d);
    } else {
      const auto& text = std::get<std::string>(v);
      // SQLITE_TRANSIENT makes SQLite copy the text, which is needed because `parameterized` ends
      // with the constructor while later steps still read the value.
      sqlite3_bind_text64(s, n, text.data(), text.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
    }
  }
  for (std::size_t i = 0; i < prepared_->fields.size(); ++i) {
    // The fields live in the cached statement, so they must be pointed at this cursor before the
    // first step.
    prepared_->fields[i].source_ = this;
    prepared_->fields[i].index_ = i;
  }
  Step();
}

Cursor::~Cursor() {
  if (!prepared_) return;
  for (auto& f : prepared_->fields) {
    // The fields outlive this cursor in the cache, so they must not keep a pointer to it.
    f.source_ = nullptr;
    f.value_ = common::Null{};
    f.loaded_ = true;
  }
  database_->statements().Give(key_, std::move(prepared_));
}

std::unique_ptr<PreparedStatement> Cursor::Prepare(const std::string& text) {
  sqlite3* db = database_->image().db();
  sqlite3_stmt* raw = nullptr;
  const int rc = sqlite3_prepare_v2(db, text.c_str(), static_cast<int>(text.size()), &raw, nullptr);
  auto prepared = std::make_unique<PreparedStatement>();
  // Ownership is taken before the checks, so a Fail below also finalizes the statement.
  prepared->statement.reset(raw);
  if (rc != SQLITE_OK) Fail(sqlite3_errmsg(db));
  // SQLite reports success with a null statement for text that is blank or only a comment.
  if (!raw) Fail("The statement is empty.");
  if (!sqlite3_stmt_readonly(raw)) Fail("The statement would change the database.");
  for (auto& name : JetColumnNames(raw, sql_, database_->image().TableNames())) {
    prepared->fields.emplace_back(std::move(name), common::Null{});
  }
  for (int i = 0; i < sqlite3_column_count(raw); ++i) {
    const char* declared = sqlite3_column_decltype(raw, i);
    prepared->boolean.push_back(declared && EqualsIgnoreCase(declared, kBooleanDeclType));
  }
  for (std::size_t i = 0; i < prepared->fields.size(); ++i) {
    // try_emplace keeps the first column when a name repeats.
    prepared->by_name.try_emplace(prepared->fields[i].Name(), i);
  }
  return prepared;
}

void Cursor::Fail(const std::string& message) const {
  std::string text = message;
  if (!text.empty() && text.back() != '.') text += '.';
  throw Error(text + " Statement: " + sql_);
}

void Cursor::Next() {
  if (eof_) {
    throw Error("Either BOF or EOF is True, or the current record has been deleted. Requested operation requires a current record.");
  }
  Step();
}

void Cursor::Step() {
  const int rc = sqlite3_step(prepared_->statement.get());
  if (rc == SQLITE_DONE) {
    eof_ = true;
    // Past the last row there is nothing to fetch, so the fields become loaded Nulls and do not go
    // back to the statement.
    for (auto& f : prepared_->fields) {
      f.value_ = common::Null{};
      f.loaded_ = true;
    }
    return;
  }
  if (rc != SQLITE_ROW) Fail(sqlite3_errmsg(database_->image().db()));
  for (auto& f : prepared_->fields) f.loaded_ = false;
}

// The statement is stepped only on this thread (the copy belongs to it), so its values may be read
// through the column's own value object.
void Cursor::LoadValue(std::size_t index, common::Value& value) const {
  sqlite3_value* v = sqlite3_column_value(prepared_->statement.get(), static_cast<int>(index));
  switch (sqlite3_value_type(v)) {
    case SQLITE_INTEGER: {
      const std::int64_t n = sqlite3_value_int64(v);
      // SQLite has no boolean type, so the declared type decides: in such a column -1 and 1 both
      // read as true.
      if (prepared_->boolean[index]) {
        value = n != 0;
      } else {
        value = n;
      }
      return;
    }
    case SQLITE_FLOAT: value = sqlite3_value_double(v); return;
    case SQLITE_NULL: value = common::Null{}; return;
    default: {
      const auto* text = static_cast<const char*>(sqlite3_value_blob(v));
      const std::string_view bytes(text ? text : "", static_cast<std::size_t>(sqlite3_value_bytes(v)));
      if (auto* kept = std::get_if<std::string>(&value)) {
        // Assigning into the string already there reuses its buffer from row to row.
        kept->assign(bytes);
      } else {
        value = std::string(bytes);
      }
      return;
    }
  }
}

std::size_t Cursor::FieldIndex(std::string_view name) const {
  const auto it = prepared_->by_name.find(name);
  return it == prepared_->by_name.end() ? prepared_->fields.size() : it->second;
}

}  // namespace ado::detail

namespace ado {

void Field::Load() const {
  source_->LoadValue(index_, value_);
  loaded_ = true;
}

}  // namespace ado
