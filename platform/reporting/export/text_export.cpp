#include "reporting/text_export.h"

#include <algorithm>

#include "file_output.h"
#include "raster.h"
#include "text_cleaning.h"

namespace reporting {
namespace {

void RenderPage(const Page& page, std::string& out) {
  const std::vector<detail::RasterText> lines = detail::LayOnRaster(page);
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

std::string RenderText(const Pages& pages) {
  std::string out;
  for (std::size_t i = 0; i < pages.size(); ++i) {
    if (i > 0) out += '\f';
    RenderPage(pages[i], out);
  }
  return out;
}

}  // namespace

void TextExport::Export(const Pages& pages) const { detail::WriteFileAtomically(path_, RenderText(pages)); }

}  // namespace reporting
