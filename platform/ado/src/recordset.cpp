/*
 * Wraps one detail::Cursor: Open builds it over the connection's database, the reading methods
 * pass their calls on to it, and Close destroys it. A null cursor_ is the closed state, in which
 * reading, moving or closing throws. Open refuses a second statement until Close has run.
 */
#include "ado/ado.h"
#include "cursor.h"
#include "text_util.h"

namespace ado {
namespace {

[[noreturn]] void NotOpen() { throw Error("Operation is not allowed when the object is closed."); }

[[noreturn]] void NoCurrentRecord() {
  throw Error("Either BOF or EOF is True, or the current record has been deleted. Requested operation requires a current record.");
}

}  // namespace

Recordset::Recordset() = default;
Recordset::~Recordset() = default;
Recordset::Recordset(Recordset&&) noexcept = default;
Recordset& Recordset::operator=(Recordset&&) noexcept = default;

// Every result is read forward only and read-only whatever the cursor and lock types ask for;
// that is all the callers use.
void Recordset::Open(std::string_view sql, Connection& connection, int, int, int) {
  if (cursor_) throw Error("Operation is not allowed when the object is open.");
  if (!connection.database_) NotOpen();
  // Assigned only once the Cursor is built, so a statement that makes its constructor throw leaves
  // the recordset closed.
  cursor_ = std::make_unique<detail::Cursor>(connection.database_, sql);
}

bool Recordset::IsOpen() const { return cursor_ != nullptr; }

bool Recordset::IsEof() const {
  if (!cursor_) NotOpen();
  return cursor_->eof();
}

void Recordset::MoveNext() {
  if (!cursor_) NotOpen();
  cursor_->Next();
}

void Recordset::Close() {
  if (!cursor_) NotOpen();
  cursor_.reset();
}

std::size_t Recordset::FieldCount() const {
  if (!cursor_) NotOpen();
  return cursor_->fields().size();
}

const Field& Recordset::Fields(std::size_t index) const {
  if (!cursor_) NotOpen();
  if (index >= cursor_->fields().size()) {
    throw Error("Item cannot be found in the collection corresponding to the requested name or ordinal.");
  }
  // Tested after the ordinal, so a bad ordinal gets its own error even at the end of the rows.
  if (cursor_->eof()) NoCurrentRecord();
  return cursor_->fields()[index];
}

const Field& Recordset::Fields(std::string_view name) const {
  if (!cursor_) NotOpen();
  // An index at or past the number of fields means that no field has this name, which is reported
  // before the end of the rows is.
  const std::size_t index = cursor_->FieldIndex(name);
  if (index < cursor_->fields().size()) {
    if (cursor_->eof()) NoCurrentRecord();
    return cursor_->fields()[index];
  }
  throw Error("Item cannot be found in the collection corresponding to the requested name or ordinal: '" +
              std::string(name) + "'.");
}

}  // namespace ado
