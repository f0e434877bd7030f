#include "reporting/text_export.h"

#include <algorithm>

#include "file_output.h"
#include "raster.h"
#include "text_cleaning.h"

namespace reporting {
namespace {

void RenderPage(const Page& page, std::string& out) {
  const detail::RasterPage raster = detail::LayOnRaster(page);
  const std::vector<detail::RasterText>& lines = raster.lines;
  std::int64_t row = 0;
  auto next = lines.begin();
  while (next != lines.end()) {
    for (; row < next->row; ++row) out += '\n';
    const std::size_t line_start = out.size();
    std::size_t width = 0;
    for (; next != lines.end() && next->row == row; ++next) {
      std::size_t column = static_cast<std::size_t>(next->column);
      if (out.size() > line_start) column = std::max(column, width + 1);
      out.append(column - width, ' ');
      out += next->text;
      width = column + detail::DisplayWidth(next->text);
    }
    while (out.size() > line_start && out.back() == ' ') out.pop_back();
    out += '\n';
    ++row;
  }
}

}  // namespace

// Page by page, so that only about a megabyte of text is held at a time.
void TextExport::Export(const Pages& pages) const {
  constexpr std::size_t kChunk = 1 << 20;
  detail::AtomicFile file(path_);
  std::string out;
  out.reserve(2 * kChunk);
  for (std::size_t i = 0; i < pages.size(); ++i) {
    if (i > 0) out += '\f';
    RenderPage(pages[i], out);
    if (out.size() >= kChunk) {
      file.Write(out);
      out.clear();
    }
  }
  file.Write(out);
  file.Commit();
}

}  // namespace reporting
