#pragma once
// Text comparison as Jet's General sort order does it: letter case ignored for every letter,
// accented letters sorted with their base letter (ICU root collator at secondary strength).
#include <sqlite3.h>
#include <unicode/ucol.h>

#include <array>
#include <string_view>

namespace ado::detail {

inline constexpr const char* kJetCollation = "JET";

class JetTextOrder {
 public:
  JetTextOrder();
  ~JetTextOrder();
  JetTextOrder(const JetTextOrder&) = delete;
  JetTextOrder& operator=(const JetTextOrder&) = delete;

  // <0, 0, >0. Printable ASCII, which keys and most names are, is compared by a table of the
  // collator's own order; any other text by the collator.
  int Compare(std::string_view a, std::string_view b) const;
  int CompareByCollator(std::string_view a, std::string_view b) const;

 private:
  UCollator* collator_ = nullptr;
  std::array<unsigned char, 128> rank_{};  // 0: not in the table
};

// Registers the collation on `db`; it lives as long as the connection.
void RegisterJetCollation(sqlite3* db);

}  // namespace ado::detail
