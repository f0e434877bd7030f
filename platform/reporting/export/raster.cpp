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

std::vector<RasterText> LayOnRaster(const Page& page) {
  std::vector<RasterText> lines;
  lines.reserve(page.items.size());
  for (const PrintedItem& item : page.items) {
    if (item.text.empty()) continue;
    const std::int64_t row = RasterRow(page, item.top);
    const std::int32_t column = RasterColumn(page, item.left);
    std::int64_t offset = 0;
    for (std::string& line : SplitLines(item.text)) {
      if (!line.empty()) lines.push_back({row + offset, column, std::move(line), &item});
      ++offset;
    }
  }
  // Stable: items sharing a row and column keep their print order.
  std::stable_sort(lines.begin(), lines.end(), [](const RasterText& a, const RasterText& b) {
    return a.row != b.row ? a.row < b.row : a.column < b.column;
  });
  return lines;
}

std::int64_t RowsUsed(const std::vector<RasterText>& lines) {
  return lines.empty() ? 0 : lines.back().row + 1;
}

}  // namespace reporting::detail
