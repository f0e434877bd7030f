#pragma once
// Jet's built-in functions that the statements call and SQLite lacks.
#include <sqlite3.h>

#include <cstdint>
#include <optional>

#include "common/value.h"

namespace ado::detail {

// CInt: a number as a 16-bit integer, halves rounded to even; Null stays Null. An empty optional
// means the value does not fit (Jet's "Overflow"). Throws Error for a text that is no number.
std::optional<common::Value> CInt(const common::Value& v);

void RegisterJetFunctions(sqlite3* db);

}  // namespace ado::detail
