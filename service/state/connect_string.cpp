/*
 * Writes the Jet connection string, quoting the file and password values where the syntax needs
 * it.
 */
#include "connect_string.h"

namespace service {
namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// A value as the connection-string syntax reads it back unchanged.
std::string ConnectionValue(std::string_view value) {
  // A single quote also forces double quotes but is not doubled itself: a"b becomes "a""b", while
  // a'b becomes "a'b". The empty check protects front() and back(), which are undefined on an
  // empty view.
  const bool needs_quotes = value.find_first_of(";'\"") != std::string_view::npos ||
                            (!value.empty() && (IsBlank(value.front()) || IsBlank(value.back())));
  if (!needs_quotes) return std::string(value);
  std::string quoted = "\"";
  for (char c : value) {
    if (c == '"') quoted += '"';
    quoted += c;
  }
  return quoted + '"';
}

}  // namespace

std::string BuildAdoConnectString(std::string_view db_file, std::string_view password) {
  return "Provider=Microsoft.Jet.OLEDB.4.0;Data Source=" + ConnectionValue(db_file) +
         ";Persist Security Info=False;Jet OLEDB:Database Password=" + ConnectionValue(password);
}

}  // namespace service
