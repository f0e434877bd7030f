#pragma once
// The shared string table of a workbook (SST with its CONTINUE records, and EXTSST).
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "biff_stream.h"

namespace reporting::detail {

// The longest text a cell may hold; longer texts are cut and end in kCutMark.
inline constexpr std::size_t kMaxCellText = 32767;
inline constexpr char16_t kCutMark = u'\u2026';

// Cuts a text longer than kMaxCellText to that length, the last character being kCutMark,
// never between the two halves of a surrogate pair.
std::u16string FitCellText(std::u16string text);

class SharedStrings {
 public:
  // The index of `utf8` (after FitCellText) in the table, adding it when new; counts one reference.
  std::uint32_t Add(std::string_view utf8);
  // The index of a text added before.
  std::uint32_t IndexOf(std::string_view utf8) const;

  // The text at `index`, as the table holds it (cut when it was too long).
  std::string_view Text(std::uint32_t index) const { return *strings_.at(index); }

  std::uint32_t References() const { return references_; }
  std::size_t Size() const { return strings_.size(); }

  // SST, continued in CONTINUE records as the texts need, then EXTSST. A string's header
  // and first character always share a record; a string resumed in a CONTINUE record is
  // preceded there by its flags byte.
  void Write(BiffStream& out) const;

 private:
  struct Bucket {
    std::uint32_t stream_position;
    std::uint16_t record_offset;
  };
  struct Hash {
    using is_transparent = void;
    std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>()(text); }
  };
  void WriteString(BiffStream& out, std::u16string_view text) const;

  // Kept as UTF-8, the texts' own form: most texts are added many times and written once.
  std::vector<const std::string*> strings_;
  std::unordered_map<std::string, std::uint32_t, Hash, std::equal_to<>> index_;
  std::uint32_t references_ = 0;
};

}  // namespace reporting::detail
