#include "common/value.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace common {

std::string DoubleToText(double d) {
  if (std::isnan(d)) return "NaN";
  if (std::isinf(d)) return d < 0 ? "-Infinity" : "Infinity";
  if (d == 0) return "0";
  // The value rounded to 15 significant digits, then the fewest digits that read back as it.
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.15G", d);
  const double rounded = std::strtod(buf, nullptr);
  int digits = 15;
  for (int precision = 1; precision < 15; ++precision) {
    std::snprintf(buf, sizeof buf, "%.*E", precision - 1, d);
    if (std::strtod(buf, nullptr) == rounded) {
      digits = precision;
      break;
    }
  }
  std::snprintf(buf, sizeof buf, "%.*E", digits - 1, d);
  const int exponent = std::atoi(std::strchr(buf, 'E') + 1);
  // Fixed notation unless the exponent is below -4 or reaches 15; exponents as E+20 / E-07,
  // as the automation conversion writes them.
  if (exponent < -4 || exponent >= 15) {
    std::snprintf(buf, sizeof buf, "%.*G", digits, d);
  } else {
    std::snprintf(buf, sizeof buf, "%.*f", std::max(0, digits - 1 - exponent), d);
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
