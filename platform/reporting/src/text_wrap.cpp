#include "text_wrap.h"

namespace reporting {
namespace {

bool IsContinuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// Byte offsets of the code points of `line`, plus its size at the end.
std::vector<std::size_t> CodePointStarts(std::string_view line) {
  std::vector<std::size_t> starts;
  for (std::size_t i = 0; i < line.size(); ++i)
    if (!IsContinuationByte(line[i])) starts.push_back(i);
  starts.push_back(line.size());
  return starts;
}

void WrapLine(std::string_view line, std::size_t columns, std::vector<std::string>& out) {
  const std::vector<std::size_t> starts = CodePointStarts(line);
  std::size_t first = 0;  // index into starts
  const std::size_t count = starts.size() - 1;
  while (count - first > columns) {
    // The last blank within the first columns + 1 characters ends this line.
    std::size_t cut = first + columns;
    std::size_t blank = cut;
    while (blank > first && line[starts[blank]] != ' ') --blank;
    if (blank > first) {
      out.emplace_back(line.substr(starts[first], starts[blank] - starts[first]));
      first = blank + 1;
    } else {
      out.emplace_back(line.substr(starts[first], starts[cut] - starts[first]));
      first = cut;
    }
  }
  if (first < count) out.emplace_back(line.substr(starts[first]));
}

}  // namespace

std::vector<std::string> WrapText(std::string_view text, std::size_t columns) {
  if (columns == 0) columns = 1;
  std::vector<std::string> lines;
  std::size_t begin = 0;
  while (true) {
    std::size_t end = text.find_first_of("\r\n", begin);
    std::string_view line = text.substr(begin, end == std::string_view::npos ? end : end - begin);
    if (line.size() <= columns)  // fewer bytes than columns: certainly short enough
      lines.emplace_back(line);
    else
      WrapLine(line, columns, lines);
    if (end == std::string_view::npos) break;
    begin = end + (text.compare(end, 2, "\r\n") == 0 ? 2 : 1);
  }
  return lines;
}

}  // namespace reporting
