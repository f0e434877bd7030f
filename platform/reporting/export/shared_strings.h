#pragma once
// The shared string table of a workbook (SST with its CONTINUE records, and EXTSST). Its records
// are written as the strings come, so that a long report's table is ready when the sheets are;
// they wait in a spool file beside the workbook.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "biff_stream.h"

namespace reporting::detail {

class SpoolFile;

// The longest text a cell may hold; longer texts are cut and end in kCutMark.
inline constexpr std::size_t kMaxCellText = 32767;
inline constexpr char16_t kCutMark = u'\u2026';

// Cuts a text longer than kMaxCellText to that length, the last character being kCutMark,
// never between the two halves of a surrogate pair.
std::u16string FitCellText(std::u16string text);

class SharedStrings {
 public:
  // The records wait in a file without a name in the folder of `workbook`, which failures name.
  explicit SharedStrings(std::string workbook);
  SharedStrings(SharedStrings&&) noexcept;
  SharedStrings& operator=(SharedStrings&&) noexcept;
  ~SharedStrings();

  // The index of `utf8` (after FitCellText) in the table, adding it when new; counts one reference.
  std::uint32_t Add(std::string_view utf8);
  // The index of a text added before; several threads may look at once once the table is closed.
  std::uint32_t IndexOf(std::string_view utf8) const;

  // Makes Text usable, for a table whose cells are counted again: the place of each text is
  // read from the spool once.
  void KeepTextPlaces();
  // The text at `index`, as the table holds it (cut when it was too long); several threads may
  // read at once.
  std::string Text(std::uint32_t index) const;

  std::uint32_t References() const { return references_; }
  std::size_t Size() const { return strings_; }

  // Ends the last record; nothing may be added after.
  void Close();
  // Frees the texts and their index once no cell needs to be found by its text: what is left
  // writes the table.
  void ForgetTexts();
  // The size of what WriteTo writes, once closed.
  std::size_t TableBytes() const;
  // The table, its counts filled in, for position `at` of the workbook stream: EXTSST holds
  // where some of the strings start. A string's header and first character always share a
  // record; a string resumed in a CONTINUE record is preceded there by its flags byte.
  void WriteTo(const BiffStream::Sink& sink, std::size_t at) const;

 private:
  // A distinct text: where it is in the texts' spool, and the low half of its hash, which places
  // it in the table and tells most other texts apart without reading them.
  struct Slot {
    std::uint32_t hash = 0;
    std::uint32_t at = kEmpty;
  };
  static constexpr std::uint32_t kEmpty = UINT32_MAX;
  // Texts looked for again and again (captions, names) are compared here, not in the spool.
  static constexpr std::size_t kCachedBytes = 116;
  struct CachedText {
    std::uint32_t at = kEmpty;
    std::uint32_t index = 0;
    std::uint32_t size = 0;
    char bytes[kCachedBytes];
  };

  std::uint32_t Find(std::string_view text, std::uint32_t hash, bool remember) const;
  // The index of the text at `at` when it is `text`.
  std::optional<std::uint32_t> Matches(std::uint32_t at, std::string_view text, bool remember) const;
  void Store(std::string_view text, std::uint32_t hash);
  void Grow();
  void WriteRecords(std::string_view utf8);
  void WriteCharacters(std::u16string_view text, bool compressed);

  // Each distinct text once, in the order added: its index, its size and its UTF-8 bytes. Only a
  // table of their places and hashes is kept in memory, and a few texts seen often, so that a
  // report of many distinct texts (a file's name in each language) holds little more than the
  // table.
  std::unique_ptr<SpoolFile> texts_;
  std::vector<Slot> slots_;  // open addressing, a power of two
  std::vector<std::uint32_t> starts_;  // by index, once KeepTextPlaces is called
  mutable std::vector<CachedText> cache_;
  mutable std::string read_;
  std::size_t strings_ = 0;
  std::unique_ptr<SpoolFile> spool_;
  BiffStream records_;
  std::uint32_t references_ = 0;
  bool closed_ = false;
  bool forgotten_ = false;
};

}  // namespace reporting::detail
