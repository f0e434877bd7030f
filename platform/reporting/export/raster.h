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

// A page's items as raster lines, ordered by row, then column, then print order. Items whose
// vertical extents overlap form one row; the rows keep their order, each on the raster row its
// top rounds to or, when that is taken, on the next free one, so two rows never share a line. A
// line break inside an item continues it on the following rows at the item's column. The texts
// point into the page or, for texts that needed cleaning, into `cleaned`.
struct RasterPage {
  std::vector<RasterText> lines;
  std::vector<std::int64_t> item_rows;  // per item: the row of its first line; -1: prints nothing
  std::deque<std::string> cleaned;

  // The number of raster rows the page occupies: one past its last printed line.
  std::int64_t RowsUsed() const { return lines.empty() ? 0 : lines.back().row + 1; }
};

// The raster row a top rounds to, and the raster column of a left edge.
std::int64_t RasterRow(const Page& page, std::int32_t top);
std::int32_t RasterColumn(const Page& page, std::int32_t left);

RasterPage LayOnRaster(const Page& page);

}  // namespace reporting::detail
