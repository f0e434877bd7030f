#include "common/value.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace common {

namespace {

// The significant digits and the decimal exponent of `magnitude` (> 0) rounded to 15 significant
// digits, with the fewest digits that read back as the rounded value. Within the normal range
// two numbers of 15 digits are never the same double, so those are the 15 digits without their
// trailing zeros; outside it the rounded value is read back and written as briefly as it can be.
void RoundedDigits(double magnitude, std::string& digits, int& exponent) {
  char buf[64];
  char* const end = buf + sizeof buf;
  const char* stop = std::to_chars(buf, end, magnitude, std::chars_format::scientific, 14).ptr;
  if (magnitude < std::numeric_limits<double>::min() || magnitude >= 1e308) {
    double rounded = magnitude;
    std::from_chars(buf, stop, rounded);
    stop = std::to_chars(buf, end, rounded, std::chars_format::scientific).ptr;
  }
  // buf holds d[.ddd]e[+-]xx
  const char* const e = std::find(static_cast<const char*>(buf), stop, 'e');
  digits.clear();
  for (const char* q = buf; q < e; ++q)
    if (*q != '.') digits += *q;
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
  std::from_chars(e + 1 + (e[1] == '+'), stop, exponent);
}

}  // namespace

std::string DoubleToText(double d) {
  if (std::isnan(d)) return "NaN";
  if (std::isinf(d)) return d < 0 ? "-Infinity" : "Infinity";
  if (d == 0) return "0";
  // Most figures are whole numbers: those below 1E+15 print as integers, digit for digit.
  if (std::abs(d) < 1e15 && d == std::trunc(d)) return std::to_string(static_cast<std::int64_t>(d));
  std::string text;
  if (d < 0) text += '-';
  std::string digits;
  int exponent = 0;
  RoundedDigits(std::abs(d), digits, exponent);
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
