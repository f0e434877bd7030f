/*
 * Supplies the connection and recordset members with no database engine behind them. Both Open
 * calls throw Error and nothing here sets database_ or cursor_, so there is no row to read and
 * field access throws too. Close is still fine on an object that was never opened.
 */
#include "ado/ado.h"

namespace ado {
namespace detail {
// Defined, though empty, so that the types are complete where the destructors, moves and resets
// below may have to delete one.
class LoadedDatabase {};
class Cursor {};
}  // namespace detail

Connection::Connection() = default;
Connection::~Connection() = default;
Connection::Connection(Connection&&) noexcept = default;
Connection& Connection::operator=(Connection&&) noexcept = default;
void Connection::Open(std::string_view, std::string_view, std::string_view, long) {
  throw Error("database access is not available in this build yet");
}
void Connection::Close() { database_.reset(); }
bool Connection::IsOpen() const { return database_ != nullptr; }

Recordset::Recordset() = default;
Recordset::~Recordset() = default;
Recordset::Recordset(Recordset&&) noexcept = default;
Recordset& Recordset::operator=(Recordset&&) noexcept = default;
void Recordset::Open(std::string_view, Connection&, int, int, int) {
  throw Error("database access is not available in this build yet");
}
bool Recordset::IsOpen() const { return cursor_ != nullptr; }
// True without a cursor, so a loop that runs until the end stops before it reaches MoveNext, which
// throws.
bool Recordset::IsEof() const { return true; }
void Recordset::MoveNext() { throw Error("the recordset is not open"); }
void Recordset::Close() { cursor_.reset(); }
std::size_t Recordset::FieldCount() const { return 0; }
const Field& Recordset::Fields(std::size_t) const { throw Error("the recordset is not open"); }
const Field& Recordset::Fields(std::string_view) const { throw Error("the recordset is not open"); }
}  // namespace ado
