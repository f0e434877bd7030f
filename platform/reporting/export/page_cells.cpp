#include "page_cells.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <stdexcept>
#include <utility>

namespace reporting::detail {

bool ParseNumber(std::string_view text, double& number) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  if (text.empty()) return false;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
  return error == std::errc() && end == text.data() + text.size() && std::isfinite(number);
}

ColumnIndex::ColumnIndex(std::vector<std::int32_t> starts) : starts_(std::move(starts)) {}

std::uint16_t ColumnIndex::Of(std::int32_t raster_column) const {
  const auto found = std::lower_bound(starts_.begin(), starts_.end(), raster_column);
  if (found == starts_.end() || *found != raster_column) throw std::out_of_range("a line outside the workbook's columns");
  return static_cast<std::uint16_t>(std::min<std::size_t>(found - starts_.begin(), kMaxColumns - 1));
}

PageCells CellsOfPage(const Page& page, const ColumnIndex& columns) {
  PageCells result;
  result.raster = LayOnRaster(page);
  const std::vector<RasterText>& lines = result.raster.lines;
  result.rows_used = result.raster.RowsUsed();
  result.cells.reserve(lines.size());
  for (std::size_t i = 0; i < lines.size();) {
    const RasterText& first = lines[i];
    PageCell cell;
    cell.row = first.row;
    cell.raster_column = first.column;
    cell.column = columns.Of(first.column);
    cell.font = first.item->font;
    cell.text = first.text;
    bool is_number = first.item->is_number;
    std::size_t next = i + 1;
    const auto joins = [&](std::size_t line) {
      return line < lines.size() && lines[line].row == first.row && columns.Of(lines[line].column) == cell.column;
    };
    if (joins(next)) {
      std::string& text = result.joined.emplace_back(first.text);
      for (; joins(next); ++next) {
        text += ' ';
        text += lines[next].text;
      }
      cell.text = text;
      is_number = false;
    }
    i = next;
    cell.is_number = is_number && ParseNumber(cell.text, cell.number);
    result.cells.push_back(cell);
  }
  return result;
}

}  // namespace reporting::detail
