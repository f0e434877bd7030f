#pragma once
// Text comparison as Jet's General sort order does it: letter case ignored for every letter,
// accented letters sorted with their base letter (ICU root collator at secondary strength).
#include <sqlite3.h>

namespace ado::detail {

inline constexpr const char* kJetCollation = "JET";

// Registers the collation on `db`; the collator lives as long as the connection.
void RegisterJetCollation(sqlite3* db);

}  // namespace ado::detail
