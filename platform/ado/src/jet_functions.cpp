/*
 * Adds CInt to SQLite: CIntFunction turns the SQL argument into a common::Value, CInt chooses the
 * conversion by the type held, and the result goes back as an integer, Null or an error. Reals and
 * texts both end in FromDouble and so share its rounding and range. Overflow travels as an empty
 * optional, a text that is no number as an Error, which is caught before it can pass through
 * SQLite's C code.
 */
#include "jet_functions.h"

#include <cmath>
#include <cstdlib>
#include <string>

#include "ado/ado.h"

namespace ado::detail {
namespace {

std::optional<common::Value> FromDouble(double d) {
  if (std::isnan(d)) return std::nullopt;
  // Rounds half to even whatever rounding mode the host has set.
  const double floor = std::floor(d);
  const double fraction = d - floor;
  double rounded = floor;
  // 2.5 stays 2, 3.5 becomes 4, and -2.5 has floor -3, which is odd, so it becomes -2.
  if (fraction > 0.5 || (fraction == 0.5 && std::fmod(floor, 2.0) != 0.0)) rounded = floor + 1.0;
  // Tested after rounding: 32767.5 rounds to 32768 and overflows, while -32768.5 rounds to -32768
  // and fits.
  if (rounded < -32768.0 || rounded > 32767.0) return std::nullopt;
  return common::Value(static_cast<std::int64_t>(rounded));
}

std::optional<common::Value> FromText(const std::string& text) {
  const char* begin = text.c_str();
  while (*begin == ' ') ++begin;
  char* end = nullptr;
  const double d = std::strtod(begin, &end);
  while (end && *end == ' ') ++end;
  // Leading blanks are already skipped, so end == begin still means that strtod found no number.
  if (end == begin || *end != '\0') throw Error("Data type mismatch in criteria expression.");
  return FromDouble(d);
}

common::Value ArgumentValue(sqlite3_value* arg) {
  switch (sqlite3_value_type(arg)) {
    case SQLITE_INTEGER: return static_cast<std::int64_t>(sqlite3_value_int64(arg));
    case SQLITE_FLOAT: return sqlite3_value_double(arg);
    case SQLITE_NULL: return common::Null{};
    default: return std::string(reinterpret_cast<const char*>(sqlite3_value_text(arg)));
  }
}

void CIntFunction(sqlite3_context* context, int, sqlite3_value** argv) {
  try {
    const auto result = CInt(ArgumentValue(argv[0]));
    if (!result) {
      sqlite3_result_error(context, "Overflow", -1);
    } else if (common::IsNull(*result)) {
      sqlite3_result_null(context);
    } else {
      sqlite3_result_int64(context, std::get<std::int64_t>(*result));
    }
  } catch (const Error& e) {
    sqlite3_result_error(context, e.what(), -1);
  }
}

}  // namespace

std::optional<common::Value> CInt(const common::Value& v) {
  if (common::IsNull(v)) return v;
  if (const auto* b = std::get_if<bool>(&v)) return common::Value(std::int64_t{*b ? -1 : 0});
  if (const auto* i = std::get_if<std::int64_t>(&v)) {
    if (*i < -32768 || *i > 32767) return std::nullopt;
    return v;
  }
  if (const auto* d = std::get_if<double>(&v)) return FromDouble(*d);
  return FromText(std::get<std::string>(v));
}

void RegisterJetFunctions(sqlite3* db) {
  if (sqlite3_create_function_v2(db, "CInt", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, CIntFunction,
                                 nullptr, nullptr, nullptr) != SQLITE_OK) {
    throw Error(std::string("Cannot register the function CInt: ") + sqlite3_errmsg(db));
  }
}

}  // namespace ado::detail
