#pragma once
// Places printed items on the character raster that both exports share.
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "reporting/page.h"

namespace reporting::detail {

struct RasterText {
  std::int64_t row = 0;     // raster row, counted from the page's top margin
  std::int32_t column = 0;  // raster column, counted from the page's left margin
  std::string_view text;    // one line of valid UTF-8 without control characters, never empty
  const PrintedItem* item = nullptr;
};

// A page's items as raster lines, ordered by row, then column, then print order. A line break
// inside an item continues on the following rows at the item's column. The texts point into
// the page or, for texts that needed cleaning, into `cleaned`.
struct RasterPage {
  std::vector<RasterText> lines;
  std::deque<std::string> cleaned;

  // The number of raster rows the page occupies: one past its last printed line.
  std::int64_t RowsUsed() const { return lines.empty() ? 0 : lines.back().row + 1; }
};

std::int64_t RasterRow(const Page& page, std::int32_t top);
std::int32_t RasterColumn(const Page& page, std::int32_t left);

RasterPage LayOnRaster(const Page& page);

}  // namespace reporting::detail
