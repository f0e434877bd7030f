#pragma once
// The on-disk form of a language resource file ("Kdl4Win<lcid>.lng"): numbered texts in one ANSI
// code page.
//
//   Kdl4Win language resource file 1      signature line
//   codepage 1252                         the code page of every text
//   5801 Project Setup                    number, one blank, the text's bytes up to the line end
//   ...
//   end 156                               the number of texts; the file ends with this line
//
// Lines end in a line feed only. A number is decimal (0 to 65535, no leading zeros) and occurs
// once; a text holds no line feed, carriage return or zero byte, is at most 65535 bytes long
// and is valid in the code page. The closing count makes any truncation detectable.
#include <cstdint>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>

namespace win {

struct LanguageFile {
  unsigned code_page = 0;
  std::map<std::int32_t, std::string> texts;  // bytes in code_page
};

class LanguageFileError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

inline constexpr std::string_view kLanguageFileSignature = "Kdl4Win language resource file 1";
inline constexpr std::size_t kMaxLanguageFileSize = 4 * 1024 * 1024;
inline constexpr std::size_t kMaxLanguageTextSize = 65535;
inline constexpr std::int32_t kMaxStringNumber = 65535;

// Validates the whole file; throws LanguageFileError naming the line and the fault.
LanguageFile ParseLanguageFile(std::string_view bytes);

// The file's bytes; throws LanguageFileError for content that could not be read back
// (a text that is not valid in the code page, a forbidden byte, a number out of range).
std::string SerializeLanguageFile(const LanguageFile& file);

}  // namespace win
