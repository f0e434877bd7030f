/*
 * Reads and writes the numbered-text format of language resource files. Parsing walks the bytes
 * once, line by line: signature, code page, texts, closing count; the first fault ends it with an
 * exception that carries the line number. The code page comes before the texts because each text
 * is checked against it. Writing applies the same text check, so both directions refuse the same
 * texts.
 */
#include "win/language_file.h"

#include <charconv>

#include "win/code_page.h"

namespace win {
namespace {

[[noreturn]] void Fail(std::size_t line, const std::string& what) {
  throw LanguageFileError("line " + std::to_string(line) + ": " + what);
}

// Canonical decimal only: digits, no sign, no leading zero.
bool ParseNumber(std::string_view text, std::int64_t max, std::int64_t& value) {
  // Ten digits fit in 64 bits, so the value cannot overflow before it is compared with max. With
  // max 65535, "0" and "65535" pass, while "007" and "65536" do not.
  if (text.empty() || text.size() > 10 || (text.size() > 1 && text[0] == '0')) return false;
  if (text.find_first_not_of("0123456789") != std::string_view::npos) return false;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  return ec == std::errc() && end == text.data() + text.size() && value <= max;
}

// Returns the reason a text is refused, or an empty string when it is acceptable.
std::string TextFault(std::string_view text, unsigned code_page) {
  if (text.size() > kMaxLanguageTextSize) return "text longer than " + std::to_string(kMaxLanguageTextSize) + " bytes";
  // The explicit length 3 keeps the zero byte in the set; without it the literal would end there.
  if (text.find_first_of(std::string_view("\r\n\0", 3)) != std::string_view::npos)
    return "text holds a line break or a zero byte";
  if (!AnsiToUtf8Strict(text, code_page)) return "text is not valid in code page " + std::to_string(code_page);
  return {};
}

}  // namespace

LanguageFile ParseLanguageFile(std::string_view bytes) {
  if (bytes.size() > kMaxLanguageFileSize) throw LanguageFileError("file larger than the limit");
  LanguageFile file;
  std::size_t pos = 0;
  std::size_t line_number = 0;
  // Hands out the next line without its line feed and moves pos past it. A last line that lacks
  // its line feed counts as truncation, even when its content is complete.
  auto next_line = [&](std::string_view& line) {
    ++line_number;
    std::size_t end = bytes.find('\n', pos);
    if (end == std::string_view::npos) Fail(line_number, "file ends early (truncated)");
    line = bytes.substr(pos, end - pos);
    pos = end + 1;
  };

  std::string_view line;
  next_line(line);
  if (line != kLanguageFileSignature) Fail(line_number, "not a language resource file (wrong signature)");

  next_line(line);
  std::int64_t code_page = 0;
  constexpr std::string_view kCodePage = "codepage ";
  if (!line.starts_with(kCodePage) || !ParseNumber(line.substr(kCodePage.size()), 65535, code_page) ||
      !IsSupportedCodePage(static_cast<unsigned>(code_page)))
    Fail(line_number, "missing or unknown code page");
  file.code_page = static_cast<unsigned>(code_page);

  constexpr std::string_view kEnd = "end ";
  while (true) {
    next_line(line);
    // A text line has to start with a digit, so the closing line cannot be mistaken for one.
    if (line.starts_with(kEnd)) {
      std::int64_t count = 0;
      // Numbers 0 to 65535 allow 65536 texts, hence one more than the highest number.
      if (!ParseNumber(line.substr(kEnd.size()), kMaxStringNumber + 1, count))
        Fail(line_number, "bad closing line");
      if (static_cast<std::size_t>(count) != file.texts.size())
        Fail(line_number, "closing count " + std::to_string(count) + " but " +
                              std::to_string(file.texts.size()) + " texts");
      if (pos != bytes.size()) Fail(line_number + 1, "data after the closing line");
      return file;
    }
    // Only the first blank separates: "5801 Project Setup" gives 5801 and "Project Setup". Later
    // blanks belong to the text, and nothing after the blank means an empty text.
    std::size_t blank = line.find(' ');
    std::int64_t number = 0;
    if (blank == std::string_view::npos || !ParseNumber(line.substr(0, blank), kMaxStringNumber, number))
      Fail(line_number, "expected a string number and a blank");
    std::string_view text = line.substr(blank + 1);
    if (std::string fault = TextFault(text, file.code_page); !fault.empty()) Fail(line_number, fault);
    if (!file.texts.emplace(static_cast<std::int32_t>(number), std::string(text)).second)
      Fail(line_number, "string " + std::to_string(number) + " occurs twice");
  }
}

std::string SerializeLanguageFile(const LanguageFile& file) {
  if (!IsSupportedCodePage(file.code_page))
    throw LanguageFileError("unknown code page " + std::to_string(file.code_page));
  std::string out;
  out.append(kLanguageFileSignature).append("\n");
  out.append("codepage ").append(std::to_string(file.code_page)).append("\n");
  // The map runs in ascending number order, so equal contents give identical bytes whatever order
  // the texts were added in.
  for (const auto& [number, text] : file.texts) {
    if (number < 0 || number > kMaxStringNumber)
      throw LanguageFileError("string number " + std::to_string(number) + " out of range");
    if (std::string fault = TextFault(text, file.code_page); !fault.empty())
      throw LanguageFileError("string " + std::to_string(number) + ": " + fault);
    out.append(std::to_string(number)).append(" ").append(text).append("\n");
  }
  out.append("end ").append(std::to_string(file.texts.size())).append("\n");
  if (out.size() > kMaxLanguageFileSize) throw LanguageFileError("file larger than the limit");
  return out;
}

}  // namespace win
