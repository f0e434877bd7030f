#include "common/value.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>

namespace common {

std::string DoubleToText(double d) {
  if (std::isnan(d)) return "NaN";
  if (std::isinf(d)) return d < 0 ? "-Infinity" : "Infinity";
  if (d == 0) return "0";
  // Most figures are whole numbers: those below 1E+15 print as integers, digit for digit.
  if (std::abs(d) < 1e15 && d == std::trunc(d)) return std::to_string(static_cast<std::int64_t>(d));
  // The value rounded to 15 significant digits, then the fewest digits that read back as it.
  char buf[64];
  char* const end = buf + sizeof buf;
  double rounded = d;
  std::from_chars(buf, std::to_chars(buf, end, d, std::chars_format::scientific, 14).ptr, rounded);
  const char* const stop = std::to_chars(buf, end, rounded, std::chars_format::scientific).ptr;
  // buf holds [-]d[.ddd]e[+-]xx
  const char* p = buf;
  std::string text;
  if (*p == '-') {
    text += '-';
    ++p;
  }
  const char* const e = std::find(p, stop, 'e');
  std::string digits;
  for (const char* q = p; q < e; ++q)
    if (*q != '.') digits += *q;
  int exponent = 0;
  std::from_chars(e + 1 + (e[1] == '+'), stop, exponent);
  // Fixed notation unless the exponent is below -4 or reaches 15; exponents as E+20 / E-07,
  // as the automation conversion writes them.
  if (exponent < -4 || exponent >= 15) {
    text += digits[0];
    if (digits.size() > 1) text += "." + digits.substr(1);
    text += exponent < 0 ? "E-" : "E+";
    const int magnitude = std::abs(exponent);
    if (magnitude < 10) text += '0';
    text += std::to_string(magnitude);
  } else if (exponent < 0) {
    text += "0." + std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
  } else {
    const auto whole = static_cast<std::size_t>(exponent) + 1;
    if (digits.size() <= whole) {
      text += digits + std::string(whole - digits.size(), '0');
    } else {
      text += digits.substr(0, whole) + "." + digits.substr(whole);
    }
  }
  return text;
}

std::string ToText(const Value& v) {
  struct Visitor {
    std::string operator()(Null) const { return {}; }
    std::string operator()(std::int64_t i) const { return std::to_string(i); }
    std::string operator()(double d) const { return DoubleToText(d); }
    std::string operator()(bool b) const { return b ? "True" : "False"; }
    std::string operator()(const std::string& s) const { return s; }
  };
  return std::visit(Visitor{}, v);
}

}  // namespace common
