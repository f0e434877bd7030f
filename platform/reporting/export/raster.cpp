#include "raster.h"

#include <algorithm>
#include <numeric>

#include "text_cleaning.h"

namespace reporting::detail {

namespace {

// Rounds half away from zero, as llround does, for the quotients of whole twips by the raster's
// steps (which never fall within rounding error of a half); inline, since it runs for every line.
std::int64_t RoundedSteps(double offset, double step) {
  const double steps = offset / step;
  return steps <= 0 ? 0 : static_cast<std::int64_t>(steps + 0.5);
}

// How far down an item reaches when rows are formed: one line of text, however tall its control,
// and never into the next line of a layout that stacks its rows a raster row apart.
constexpr std::int32_t kLineExtentTwips = 283;

std::int32_t LineBottom(const PrintedItem& item) {
  return item.top + std::clamp(item.height, 1, kLineExtentTwips);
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
  raster.item_rows.assign(page.items.size(), -1);

  // The items that print, by top (print order among equals); a page mostly comes in that order.
  std::vector<std::uint32_t> order;
  order.reserve(page.items.size());
  for (std::uint32_t i = 0; i < page.items.size(); ++i)
    if (PrintsSomething(page.Text(page.items[i]))) order.push_back(i);
  const auto by_top = [&](std::uint32_t a, std::uint32_t b) { return page.items[a].top < page.items[b].top; };
  if (!std::is_sorted(order.begin(), order.end(), by_top)) std::stable_sort(order.begin(), order.end(), by_top);

  std::int64_t free_row = 0;  // the first raster row no earlier row has taken
  for (std::size_t first = 0; first < order.size();) {
    // One row: the items that reach into the extent of those before them.
    std::int32_t bottom = LineBottom(page.items[order[first]]);
    std::size_t end = first + 1;
    for (; end < order.size() && page.items[order[end]].top < bottom; ++end)
      bottom = std::max(bottom, LineBottom(page.items[order[end]]));
    const std::int64_t row = std::max(RasterRow(page, page.items[order[first]].top), free_row);
    std::int64_t rows = 1;
    for (std::size_t k = first; k < end; ++k) {
      const PrintedItem& item = page.items[order[k]];
      raster.item_rows[order[k]] = row;
      const std::string_view text = page.Text(item);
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
      rows = std::max(rows, offset);
    }
    free_row = row + rows;
    first = end;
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
