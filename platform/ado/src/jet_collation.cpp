#include "jet_collation.h"

#include <unicode/ucol.h>

#include "ado/ado.h"

namespace ado::detail {
namespace {

int Compare(void* collator, int length_a, const void* a, int length_b, const void* b) {
  UErrorCode status = U_ZERO_ERROR;
  const UCollationResult result =
      ucol_strcollUTF8(static_cast<UCollator*>(collator), static_cast<const char*>(a), length_a,
                       static_cast<const char*>(b), length_b, &status);
  if (U_FAILURE(status)) return 0;  // only invalid UTF-8, which the loader never stores
  return result == UCOL_LESS ? -1 : result == UCOL_GREATER ? 1 : 0;
}

void Destroy(void* collator) { ucol_close(static_cast<UCollator*>(collator)); }

}  // namespace

void RegisterJetCollation(sqlite3* db) {
  UErrorCode status = U_ZERO_ERROR;
  UCollator* collator = ucol_open("", &status);
  if (U_FAILURE(status)) throw Error(std::string("Cannot create the text collator: ") + u_errorName(status));
  ucol_setStrength(collator, UCOL_SECONDARY);
  // On failure SQLite has already called Destroy.
  if (sqlite3_create_collation_v2(db, kJetCollation, SQLITE_UTF8, collator, Compare, Destroy) != SQLITE_OK) {
    throw Error(std::string("Cannot register the text collation: ") + sqlite3_errmsg(db));
  }
}

}  // namespace ado::detail
