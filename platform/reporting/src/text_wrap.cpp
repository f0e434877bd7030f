#include "text_wrap.h"

#include <algorithm>
#include <cmath>

#include "common/text_width.h"

namespace reporting {
namespace {

struct Glyph {
  std::size_t offset;  // byte offset in the line
  std::size_t width;   // display columns
  bool blank;
};

std::vector<Glyph> Glyphs(std::string_view line) {
  std::vector<Glyph> glyphs;
  std::size_t offset = 0;
  for (std::size_t i = 0; i < line.size();) {
    const auto lead = static_cast<unsigned char>(line[i]);
    std::size_t length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 1;
    length = std::min(length, line.size() - i);
    const std::string_view bytes = line.substr(i, length);
    glyphs.push_back({offset, common::DisplayWidth(bytes), bytes == " "});
    offset += length;
    i += length;
  }
  return glyphs;
}

void WrapLine(std::string_view line, std::size_t columns, std::vector<std::string>& out) {
  const std::vector<Glyph> glyphs = Glyphs(line);
  auto offset = [&](std::size_t index) { return index < glyphs.size() ? glyphs[index].offset : line.size(); };
  std::size_t first = 0;
  while (first < glyphs.size()) {
    // The glyphs [first, end) that fit into the line.
    std::size_t end = first;
    std::size_t used = 0;
    while (end < glyphs.size() && used + glyphs[end].width <= columns) used += glyphs[end++].width;
    if (end == glyphs.size()) break;
    if (glyphs[end].blank) {  // the line ends exactly before a blank
      out.emplace_back(line.substr(offset(first), offset(end) - offset(first)));
      first = end + 1;
      continue;
    }
    std::size_t blank = end;
    while (blank > first && !glyphs[blank].blank) --blank;
    if (blank > first) {
      out.emplace_back(line.substr(offset(first), offset(blank) - offset(first)));
      first = blank + 1;
    } else {
      end = std::max(end, first + 1);
      out.emplace_back(line.substr(offset(first), offset(end) - offset(first)));
      first = end;
    }
  }
  if (first < glyphs.size()) out.emplace_back(line.substr(offset(first)));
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

std::size_t ColumnsThatFit(std::int32_t width_twips, const Font& font) {
  const double glyph_twips = std::max(1.0, static_cast<double>(font.size) * 10.0);
  return static_cast<std::size_t>(std::max(1.0, std::floor(std::max(0, width_twips) / glyph_twips)));
}

}  // namespace reporting
