#include "text_wrap.h"

#include "common/text_width.h"
#include "common/utf.h"
#include "text_metrics.h"

namespace reporting {
namespace {

struct Glyph {
  std::size_t offset;  // byte offset in the line
  double width;        // twips
  bool blank;
  bool wide;           // an East Asian wide character: a line may break before and after it
};

std::vector<Glyph> Glyphs(std::string_view line, TextMeasure& measure) {
  std::vector<Glyph> glyphs;
  glyphs.reserve(line.size());
  for (std::size_t i = 0; i < line.size();) {
    const std::size_t offset = i;
    const char32_t c = common::NextCodePoint(line, i);
    glyphs.push_back({offset, measure.Width(c), c == U' ', common::DisplayWidth(c) == 2});
  }
  return glyphs;
}

void WrapLine(std::string_view line, double width, TextMeasure& measure, std::vector<std::string_view>& out) {
  const std::vector<Glyph> glyphs = Glyphs(line, measure);
  const std::size_t count = glyphs.size();
  const auto offset = [&](std::size_t index) { return index < count ? glyphs[index].offset : line.size(); };
  const auto emit = [&](std::size_t first, std::size_t end) {
    out.emplace_back(line.substr(offset(first), offset(end) - offset(first)));
  };
  // A line may end before glyph `i` (i > first): before a blank, or at a wide character's edge.
  const auto breaks_before = [&](std::size_t i) {
    return glyphs[i].blank || ((glyphs[i].wide || glyphs[i - 1].wide) && !glyphs[i - 1].blank);
  };
  std::size_t first = 0;
  while (first < count) {
    double used = 0;
    std::size_t end = first;
    std::size_t last_break = first;  // first: none yet
    for (; end < count; ++end) {
      if (end > first && breaks_before(end)) last_break = end;
      if (end > first && used + glyphs[end].width > width) break;
      used += glyphs[end].width;
    }
    if (end == count) {
      emit(first, count);
      return;
    }
    if (last_break == first) {  // one word wider than the line: it runs past the width
      last_break = end;
      while (last_break < count && !breaks_before(last_break)) ++last_break;
    }
    emit(first, last_break);
    first = last_break < count && glyphs[last_break].blank ? last_break + 1 : last_break;
  }
}

// Where the next carriage return or line feed lies from `begin`, npos when none does; a plain loop,
// where find_first_of searches its set for every character.
std::size_t LineBreakFrom(std::string_view text, std::size_t begin) {
  for (std::size_t i = begin; i < text.size(); ++i)
    if (text[i] == '\r' || text[i] == '\n') return i;
  return std::string_view::npos;
}

}  // namespace

void WrapText(std::string_view text, std::int32_t width_twips, const Font& font, std::vector<std::string_view>& lines) {
  TextMeasure measure(font);
  WrapText(text, width_twips, measure, lines);
}

void WrapText(std::string_view text, std::int32_t width_twips, TextMeasure& measure, std::vector<std::string_view>& lines) {
  lines.clear();
  const double width = width_twips > 0 ? width_twips : 0;
  std::size_t begin = 0;
  while (true) {
    const std::size_t end = LineBreakFrom(text, begin);
    const std::string_view line = text.substr(begin, end == std::string_view::npos ? end : end - begin);
    if (line.empty() || measure.Width(line) <= width)
      lines.emplace_back(line);
    else
      WrapLine(line, width, measure, lines);
    if (end == std::string_view::npos) break;
    begin = end + (text.compare(end, 2, "\r\n") == 0 ? 2 : 1);
  }
}

}  // namespace reporting
