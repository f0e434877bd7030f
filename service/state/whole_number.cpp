/*
 * Parses whole decimal numbers strictly, refusing a text as a whole when part of it does not fit;
 * ParseInt16 narrows the result of ParseWholeNumber.
 */
#include "whole_number.h"

#include <charconv>
#include <limits>

namespace service {

std::optional<std::int64_t> ParseWholeNumber(std::string_view text) {
  std::string_view digits = text;
  while (!digits.empty() && (digits.front() == ' ' || digits.front() == '\t')) digits.remove_prefix(1);
  while (!digits.empty() && (digits.back() == ' ' || digits.back() == '\t')) digits.remove_suffix(1);
  bool negative = false;
  if (!digits.empty() && (digits.front() == '+' || digits.front() == '-')) {
    negative = digits.front() == '-';
    digits.remove_prefix(1);
  }
  std::uint64_t value = 0;
  // An unsigned target accepts no sign, so "+-5" fails after its first sign is removed. Parsing
  // stops at the first non-digit, so "10x3" yields 10 with end at the "x", and the end check
  // refuses it.
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  if (digits.empty() || error != std::errc{} || end != digits.data() + digits.size() ||
      value > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()))
    return std::nullopt;
  const auto magnitude = static_cast<std::int64_t>(value);
  // The magnitude is at most the largest int64, so negating it cannot overflow.
  return negative ? -magnitude : magnitude;
}

std::optional<std::int16_t> ParseInt16(std::string_view text) {
  const std::optional<std::int64_t> value = ParseWholeNumber(text);
  if (!value || *value < std::numeric_limits<std::int16_t>::min() || *value > std::numeric_limits<std::int16_t>::max())
    return std::nullopt;
  return static_cast<std::int16_t>(*value);
}

}  // namespace service
