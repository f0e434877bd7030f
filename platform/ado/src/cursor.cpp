#include "cursor.h"

#include "column_names.h"
#include "jet_sql.h"
#include "text_util.h"

namespace ado::detail {

Cursor::Cursor(std::shared_ptr<LoadedDatabase> database, std::string_view sql)
    : database_(std::move(database)), sql_(sql) {
  std::string rewritten;
  try {
    rewritten = RewriteJetSql(sql_);
  } catch (const Error& e) {
    Fail(e.what());
  }
  sqlite3* db = database_->image().db();
  sqlite3_stmt* raw = nullptr;
  const int rc = sqlite3_prepare_v2(db, rewritten.c_str(), static_cast<int>(rewritten.size()), &raw, nullptr);
  statement_.reset(raw);
  if (rc != SQLITE_OK) Fail(sqlite3_errmsg(db));
  if (!statement_) Fail("The statement is empty.");
  if (!sqlite3_stmt_readonly(statement_.get())) Fail("The statement would change the database.");

  const auto names = JetColumnNames(statement_.get(), sql_, database_->image().TableNames());
  fields_.reserve(names.size());
  for (std::size_t i = 0; i < names.size(); ++i) {
    fields_.emplace_back(names[i], common::Null{});
    const char* declared = sqlite3_column_decltype(statement_.get(), static_cast<int>(i));
    boolean_.push_back(declared && EqualsIgnoreCase(declared, kBooleanDeclType));
  }
  Step();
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
  const int rc = sqlite3_step(statement_.get());
  if (rc == SQLITE_DONE) {
    eof_ = true;
    for (auto& f : fields_) f.value_ = common::Null{};
    return;
  }
  if (rc != SQLITE_ROW) Fail(sqlite3_errmsg(database_->image().db()));
  for (std::size_t i = 0; i < fields_.size(); ++i) {
    const int c = static_cast<int>(i);
    common::Value& v = fields_[i].value_;
    switch (sqlite3_column_type(statement_.get(), c)) {
      case SQLITE_INTEGER:
        if (boolean_[i]) {
          v = sqlite3_column_int64(statement_.get(), c) != 0;
        } else {
          v = static_cast<std::int64_t>(sqlite3_column_int64(statement_.get(), c));
        }
        break;
      case SQLITE_FLOAT: v = sqlite3_column_double(statement_.get(), c); break;
      case SQLITE_NULL: v = common::Null{}; break;
      default: {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_blob(statement_.get(), c));
        v = std::string(text ? text : "", static_cast<std::size_t>(sqlite3_column_bytes(statement_.get(), c)));
      }
    }
  }
}

}  // namespace ado::detail
