#include "common/value.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>

namespace common {

namespace {

// The significant digits and the decimal exponent of `magnitude` (> 0) rounded to 15 significant
// digits, with the fewest digits that read back as the rounded value. Within the normal range
// two numbers of 15 digits are never the same double, so those are the 15 digits without their
// trailing zeros; outside it the rounded value is read back and written as briefly as it can be.
// Returns the end of the digits written at `digits` (room for 17).
char* RoundedDigits(double magnitude, char* digits, int& exponent) {
  char buf[64];
  char* const end = buf + sizeof buf;
  const char* stop = nullptr;
  if (magnitude < std::numeric_limits<double>::min() || magnitude >= 1e308) {
    stop = std::to_chars(buf, end, magnitude, std::chars_format::scientific, 14).ptr;
    double rounded = magnitude;
    std::from_chars(buf, stop, rounded);
    stop = std::to_chars(buf, end, rounded, std::chars_format::scientific).ptr;
  } else {
    // The shortest digits that read back lie within half a unit of the last place; where they
    // are 15 or fewer, that is closer than half a unit of the 15th digit, so they are the
    // rounding itself, found much faster. Rounded figures (percentages) are nearly all of these.
    stop = std::to_chars(buf, end, magnitude, std::chars_format::scientific).ptr;
    const char* const e = std::find(static_cast<const char*>(buf), stop, 'e');
    if (e - buf - (e - buf > 1 ? 1 : 0) > 15)
      stop = std::to_chars(buf, end, magnitude, std::chars_format::scientific, 14).ptr;
  }
  // buf holds d[.ddd]e[+-]xx
  const char* const e = std::find(static_cast<const char*>(buf), stop, 'e');
  char* out = digits;
  for (const char* q = buf; q < e; ++q)
    if (*q != '.') *out++ = *q;
  while (out - digits > 1 && out[-1] == '0') --out;
  std::from_chars(e + 1 + (e[1] == '+'), stop, exponent);
  return out;
}

char* Copy(const char* from, const char* to, char* out) {
  std::memcpy(out, from, static_cast<std::size_t>(to - from));
  return out + (to - from);
}

}  // namespace

// Written into a buffer of its own: reports print millions of figures.
std::string DoubleToText(double d) {
  if (std::isnan(d)) return "NaN";
  if (std::isinf(d)) return d < 0 ? "-Infinity" : "Infinity";
  if (d == 0) return "0";
  char text[48];
  char* out = text;
  // Most figures are whole numbers: those below 1E+15 print as integers, digit for digit.
  if (std::abs(d) < 1e15 && d == std::trunc(d)) {
    out = std::to_chars(text, text + sizeof text, static_cast<std::int64_t>(d)).ptr;
    return std::string(text, out);
  }
  if (d < 0) *out++ = '-';
  char digits[24];
  int exponent = 0;
  const char* const digits_end = RoundedDigits(std::abs(d), digits, exponent);
  const auto count = static_cast<int>(digits_end - digits);
  // Fixed notation unless the exponent is below -4 or reaches 15; exponents as E+20 / E-07,
  // as the automation conversion writes them.
  if (exponent < -4 || exponent >= 15) {
    *out++ = digits[0];
    if (count > 1) {
      *out++ = '.';
      out = Copy(digits + 1, digits_end, out);
    }
    *out++ = 'E';
    *out++ = exponent < 0 ? '-' : '+';
    const int magnitude = std::abs(exponent);
    if (magnitude < 10) *out++ = '0';
    out = std::to_chars(out, text + sizeof text, magnitude).ptr;
  } else if (exponent < 0) {
    *out++ = '0';
    *out++ = '.';
    out = std::fill_n(out, -exponent - 1, '0');
    out = Copy(digits, digits_end, out);
  } else {
    const int whole = exponent + 1;
    if (count <= whole) {
      out = Copy(digits, digits_end, out);
      out = std::fill_n(out, whole - count, '0');
    } else {
      out = Copy(digits, digits + whole, out);
      *out++ = '.';
      out = Copy(digits + whole, digits_end, out);
    }
  }
  return std::string(text, out);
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
