/*
 * Turns the source text of a string table into a map from number to text. Parsing stops at the
 * first bad line with a SourceError; ReadStringSource loads a file and passes its path as the name
 * used in such errors.
 */
#include "string_source.h"

#include <charconv>
#include <fstream>
#include <sstream>

namespace lngc {

std::map<std::int32_t, std::string> ParseStringSource(std::string_view utf8, std::string_view source_name) {
  std::map<std::int32_t, std::string> strings;
  std::size_t line_number = 0;
  std::size_t pos = 0;
  // Always throws, so the code after each check can rely on the condition it tested.
  auto fail = [&](const std::string& what) {
    throw SourceError(std::string(source_name) + ":" + std::to_string(line_number) + ": " + what);
  };
  while (pos < utf8.size()) {
    ++line_number;
    std::size_t end = utf8.find('\n', pos);
    if (end == std::string_view::npos) end = utf8.size();
    std::string_view line = utf8.substr(pos, end - pos);
    pos = end + 1;
    if (!line.empty() && line.back() == '\r') fail("carriage return at the end of a line");
    const std::size_t first = line.find_first_not_of(' ');
    if (first == std::string_view::npos || line[first] == '#') continue;

    std::int32_t number = 0;
    auto [after, ec] = std::from_chars(line.data() + first, line.data() + line.size(), number);
    // A number too large for 32 bits also sets ec and ends here.
    if (ec != std::errc() || number < 0) fail("expected a string number");
    std::string_view rest = line.substr(after - line.data());
    const std::size_t open = rest.find('"');
    // open == 0 means that the quote touches the number, with no blank between.
    if (open == std::string_view::npos || open == 0 || rest.find_first_not_of(' ') != open)
      fail("expected blanks and a quoted text after the number");
    // The size test keeps a single quote from serving as both the opening and the closing one.
    if (rest.size() < open + 2 || rest.back() != '"') fail("the text must end with a double quote at the line end");
    // For a rest of one blank and "ab", open is 1 and the size 5, so 5 - 1 - 2 = 2 characters are
    // taken. Quotes further inside stay as they are.
    std::string text(rest.substr(open + 1, rest.size() - open - 2));
    if (!strings.emplace(number, std::move(text)).second) fail("string " + std::to_string(number) + " occurs twice");
  }
  return strings;
}

std::map<std::int32_t, std::string> ReadStringSource(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw SourceError("cannot open " + path);
  std::ostringstream content;
  content << in.rdbuf();
  return ParseStringSource(content.str(), path);
}

}  // namespace lngc
