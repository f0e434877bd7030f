#include "common/value.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace common {

std::string DoubleToText(double d) {
  if (std::isnan(d)) return "NaN";
  if (std::isinf(d)) return d < 0 ? "-Infinity" : "Infinity";
  if (d == 0) return "0";
  // The value rounded to 15 significant digits, then the shortest text that reads back as it.
  // "%G" writes exponents as E+20 / E-07, as the automation conversion does.
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.15G", d);
  const double rounded = std::strtod(buf, nullptr);
  for (int precision = 1; precision < 15; ++precision) {
    char shorter[64];
    std::snprintf(shorter, sizeof shorter, "%.*G", precision, d);
    if (std::strtod(shorter, nullptr) == rounded) return shorter;
  }
  return buf;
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
