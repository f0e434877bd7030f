#pragma once
// A database or field value: what a recordset column holds and what a bound field shows.
#include <cstdint>
#include <string>
#include <variant>

namespace common {

struct Null {
  bool operator==(const Null&) const = default;
};

// Text is UTF-8. Jet's Boolean true is held as true here; SQL sees it as -1.
using Value = std::variant<Null, std::int64_t, double, bool, std::string>;

inline bool IsNull(const Value& v) { return std::holds_alternative<Null>(v); }
inline bool IsNumber(const Value& v) {
  return std::holds_alternative<std::int64_t>(v) || std::holds_alternative<double>(v);
}

// The text an automation conversion gives a value: integers in decimal, doubles in the
// shortest form with at most 15 significant digits (94.0 -> "94", 1e20 -> "1E+20"),
// Booleans "True" / "False", Null "".
std::string ToText(const Value& v);
std::string DoubleToText(double d);

}  // namespace common
