#include "sql_splice.h"

#include <charconv>
#include <cstdint>
#include <stdexcept>

namespace service {

std::string SpliceLanguageId(std::string_view text) {
  std::string_view digits = text;
  while (!digits.empty() && (digits.front() == ' ' || digits.front() == '\t')) digits.remove_prefix(1);
  while (!digits.empty() && (digits.back() == ' ' || digits.back() == '\t')) digits.remove_suffix(1);
  bool negative = false;
  if (!digits.empty() && (digits.front() == '+' || digits.front() == '-')) {
    negative = digits.front() == '-';
    digits.remove_prefix(1);
  }
  std::uint64_t value = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  if (digits.empty() || error != std::errc{} || end != digits.data() + digits.size() ||
      value > static_cast<std::uint64_t>(INT64_MAX)) {
    throw std::runtime_error("The language ID '" + std::string(text) + "' is not a whole number.");
  }
  if (value == 0) return "0";
  return (negative ? "-" : "") + std::to_string(value);
}

std::string DoubleQuotes(std::string_view text) {
  std::string out;
  out.reserve(text.size() + 2);
  for (char c : text) {
    if (c == '\'') out += '\'';
    out += c;
  }
  return out;
}

std::string SpliceTextLiteral(std::string_view text) { return "'" + DoubleQuotes(text) + "'"; }

}  // namespace service
