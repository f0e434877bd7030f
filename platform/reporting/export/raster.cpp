#include "raster.h"

#include <algorithm>

#include "text_cleaning.h"

namespace reporting::detail {

namespace {

// Rounds half away from zero, as llround does, for the quotients of whole twips by the raster's
// steps (which never fall within rounding error of a half); inline, since it runs for every line.
std::int64_t RoundedSteps(double offset, double step) {
  const double steps = offset / step;
  return steps <= 0 ? 0 : static_cast<std::int64_t>(steps + 0.5);
}

}  // namespace

std::int64_t RasterRow(const Page& page, std::int32_t top) {
  return RoundedSteps(static_cast<double>(top) - page.margin_top, kRasterRowTwips);
}

std::int32_t RasterColumn(const Page& page, std::int32_t left) {
  return static_cast<std::int32_t>(RoundedSteps(static_cast<double>(left) - page.margin_left, kRasterColumnTwips));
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
