#include "raster.h"

#include <algorithm>
#include <cmath>

#include "text_cleaning.h"

namespace reporting::detail {

std::int64_t RasterRow(const Page& page, std::int32_t top) {
  const double offset = static_cast<double>(top) - page.margin_top;
  return std::max<std::int64_t>(0, std::llround(offset / kRasterRowTwips));
}

std::int32_t RasterColumn(const Page& page, std::int32_t left) {
  const double offset = static_cast<double>(left) - page.margin_left;
  return static_cast<std::int32_t>(std::max<long>(0, std::lround(offset / kRasterColumnTwips)));
}

RasterPage LayOnRaster(const Page& page) {
  RasterPage raster;
  std::vector<RasterText>& lines = raster.lines;
  lines.reserve(page.items.size());
  for (const PrintedItem& item : page.items) {
    const std::string_view text = page.Text(item);
    if (text.empty()) continue;
    const std::int64_t row = RasterRow(page, item.top);
    const std::int32_t column = RasterColumn(page, item.left);
    if (IsCleanLine(text)) {
      lines.push_back({row, column, text, &item});
      continue;
    }
    std::int64_t offset = 0;
    for (std::string& line : SplitLines(text)) {
      if (!line.empty()) lines.push_back({row + offset, column, raster.cleaned.emplace_back(std::move(line)), &item});
      ++offset;
    }
  }
  const auto by_position = [](const RasterText& a, const RasterText& b) {
    return a.row != b.row ? a.row < b.row : a.column < b.column;
  };
  // Stable: items sharing a row and column keep their print order.
  if (!std::is_sorted(lines.begin(), lines.end(), by_position))
    std::stable_sort(lines.begin(), lines.end(), by_position);
  return raster;
}

}  // namespace reporting::detail
