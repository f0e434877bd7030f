#include "page_cells.h"

#include <charconv>
#include <cmath>

namespace reporting::detail {

bool ParseNumber(std::string_view text, double& number) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  if (text.empty()) return false;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
  return error == std::errc() && end == text.data() + text.size() && std::isfinite(number);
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
    cell.column = columns.at(first.column);
    cell.font = first.item->font;
    cell.text = first.text;
    bool is_number = first.item->is_number;
    std::size_t next = i + 1;
    if (next < lines.size() && lines[next].row == first.row && columns.at(lines[next].column) == cell.column) {
      std::string& text = result.joined.emplace_back(first.text);
      for (; next < lines.size() && lines[next].row == first.row && columns.at(lines[next].column) == cell.column;
           ++next) {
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
