#include "jet_collation.h"

#include <algorithm>
#include <string>

#include "ado/ado.h"

namespace ado::detail {
namespace {

constexpr unsigned char kFirstPrintable = 0x20;
constexpr unsigned char kLastPrintable = 0x7E;

int CompareCallback(void* order, int length_a, const void* a, int length_b, const void* b) {
  return static_cast<const JetTextOrder*>(order)->Compare(
      {static_cast<const char*>(a), static_cast<std::size_t>(length_a)},
      {static_cast<const char*>(b), static_cast<std::size_t>(length_b)});
}

void DestroyCallback(void* order) { delete static_cast<JetTextOrder*>(order); }

}  // namespace

JetTextOrder::JetTextOrder() {
  UErrorCode status = U_ZERO_ERROR;
  collator_ = ucol_open("", &status);
  if (U_FAILURE(status)) throw Error(std::string("Cannot create the text collator: ") + u_errorName(status));
  ucol_setStrength(collator_, UCOL_SECONDARY);

  // Each printable character has one weight of its own in the root order (upper and lower case
  // share one at this strength), so ranking them by the collator gives its order for such text.
  std::string chars;
  for (unsigned c = kFirstPrintable; c <= kLastPrintable; ++c) chars += static_cast<char>(c);
  std::sort(chars.begin(), chars.end(), [&](char x, char y) { return CompareByCollator({&x, 1}, {&y, 1}) < 0; });
  unsigned char rank = 0;
  for (std::size_t i = 0; i < chars.size(); ++i) {
    if (i == 0 || CompareByCollator({&chars[i - 1], 1}, {&chars[i], 1}) != 0) ++rank;
    rank_[static_cast<unsigned char>(chars[i])] = rank;
  }
}

JetTextOrder::~JetTextOrder() { ucol_close(collator_); }

int JetTextOrder::CompareByCollator(std::string_view a, std::string_view b) const {
  UErrorCode status = U_ZERO_ERROR;
  const UCollationResult result = ucol_strcollUTF8(collator_, a.data(), static_cast<int32_t>(a.size()), b.data(),
                                                   static_cast<int32_t>(b.size()), &status);
  if (U_FAILURE(status)) return a.compare(b);  // only invalid UTF-8, which the loader never stores
  return result == UCOL_LESS ? -1 : result == UCOL_GREATER ? 1 : 0;
}

int JetTextOrder::Compare(std::string_view a, std::string_view b) const {
  const std::size_t n = std::min(a.size(), b.size());
  for (std::size_t i = 0; i < n; ++i) {
    const auto x = static_cast<unsigned char>(a[i]), y = static_cast<unsigned char>(b[i]);
    if (x >= 128 || y >= 128 || !rank_[x] || !rank_[y]) return CompareByCollator(a, b);
    if (rank_[x] != rank_[y]) return rank_[x] < rank_[y] ? -1 : 1;
  }
  for (std::string_view rest : {a.substr(n), b.substr(n)}) {
    for (char c : rest) {
      const auto x = static_cast<unsigned char>(c);
      if (x >= 128 || !rank_[x]) return CompareByCollator(a, b);  // may be ignorable
    }
  }
  return a.size() < b.size() ? -1 : a.size() > b.size() ? 1 : 0;
}

void RegisterJetCollation(sqlite3* db) {
  auto* order = new JetTextOrder;  // owned by the connection from here on
  // On failure SQLite has already called DestroyCallback.
  if (sqlite3_create_collation_v2(db, kJetCollation, SQLITE_UTF8, order, CompareCallback, DestroyCallback) !=
      SQLITE_OK) {
    throw Error(std::string("Cannot register the text collation: ") + sqlite3_errmsg(db));
  }
}

}  // namespace ado::detail
