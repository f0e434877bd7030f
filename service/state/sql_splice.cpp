/*
 * Turns values into SQL pieces.
 */
#include "sql_splice.h"

#include <stdexcept>

#include "whole_number.h"

namespace service {

std::string SpliceLanguageId(std::string_view text) {
  const std::optional<std::int64_t> value = ParseWholeNumber(text);
  if (!value) throw std::runtime_error("The language ID '" + std::string(text) + "' is not a whole number.");
  // Written from the parsed number, not the caller's text: " +007 " becomes "7".
  return std::to_string(*value);
}

std::string DoubleQuotes(std::string_view text) {
  std::string out;
  // Room for two doubled quotes; more make the string grow.
  out.reserve(text.size() + 2);
  for (char c : text) {
    if (c == '\'') out += '\'';
    out += c;
  }
  return out;
}

std::string SpliceTextLiteral(std::string_view text) { return "'" + DoubleQuotes(text) + "'"; }

}  // namespace service
