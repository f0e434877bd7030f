/*
 * Renders pages as plain text, one output line per raster row, with a form feed between pages.
 * Rendered text gathers in memory and goes to the file in chunks of about a megabyte; Commit
 * writes the rest before the file gets its name.
 */
#include "reporting/text_export.h"

#include <algorithm>

#include "text_writer.h"
#include "text_cleaning.h"

namespace reporting {
namespace {

void RenderPage(const detail::RasterPage& raster, std::string& out) {
  const std::vector<detail::RasterText>& lines = raster.lines;
  std::int64_t row = 0;
  auto next = lines.begin();
  while (next != lines.end()) {
    for (; row < next->row; ++row) out += '\n';
    const std::size_t line_start = out.size();
    std::size_t width = 0;
    for (; next != lines.end() && next->row == row; ++next) {
      std::size_t column = static_cast<std::size_t>(next->column);
      // A text that would touch or overlap the one before it moves right to leave one blank: with
      // 12 columns filled, a text placed at 10 starts at 13.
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

namespace detail {

void TextWriter::AddPage(const RasterPage& page) {
  if (!first_page_) out_ += '\f';
  first_page_ = false;
  RenderPage(page, out_);
  if (out_.size() >= kChunk) {
    file_.Write(out_);
    out_.clear();
    if (++chunks_ % kChunksPerWriteback == 0) file_.StartWriteback();
  }
}

void TextWriter::Sync() {
  if (synced_) return;
  file_.Write(out_);
  out_.clear();
  file_.Sync();
  synced_ = true;
}

void TextWriter::Commit() {
  Sync();
  file_.Commit();
}

}  // namespace detail

void TextExport::Export(const Pages& pages) const {
  detail::TextWriter text(path_);
  for (const Page& page : pages) text.AddPage(detail::LayOnRaster(page));
  text.Commit();
}

}  // namespace reporting
