#include "ado/ado.h"
#include "connection_string.h"
#include "loaded_database.h"
#include "text_util.h"

namespace ado {
namespace {

constexpr std::string_view kJetProvider = "Microsoft.Jet.OLEDB.4.0";

}  // namespace

Connection::Connection() = default;
Connection::~Connection() = default;
Connection::Connection(Connection&&) noexcept = default;
Connection& Connection::operator=(Connection&&) noexcept = default;

// The logon user and password are Jet's workgroup security, which project databases do not use;
// the database password comes with the connection string.
void Connection::Open(std::string_view connection_string, std::string_view, std::string_view, long) {
  if (database_) throw Error("Operation is not allowed when the object is open.");
  const auto properties = detail::ConnectionProperties::Parse(connection_string);
  const auto provider = properties.Find("Provider");
  if (!provider || !detail::EqualsIgnoreCase(*provider, kJetProvider)) {
    throw Error("Provider cannot be found. It may not be properly installed.");
  }
  database_ = detail::OpenDatabase(properties.Find("Data Source").value_or(""),
                                   properties.Find("Jet OLEDB:Database Password").value_or(""));
}

void Connection::Close() {
  if (!database_) throw Error("Operation is not allowed when the object is closed.");
  database_.reset();
}

bool Connection::IsOpen() const { return database_ != nullptr; }

}  // namespace ado
