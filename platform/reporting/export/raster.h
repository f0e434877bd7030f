#pragma once
// Places printed items on the character raster that both exports share.
#include <cstdint>
#include <string>
#include <vector>

#include "reporting/page.h"

namespace reporting::detail {

struct RasterText {
  std::int64_t row = 0;     // raster row, counted from the page's top margin
  std::int32_t column = 0;  // raster column, counted from the page's left margin
  std::string text;         // one line of valid UTF-8 without control characters, never empty
  const PrintedItem* item = nullptr;
};

std::int64_t RasterRow(const Page& page, std::int32_t top);
std::int32_t RasterColumn(const Page& page, std::int32_t left);

// The page's items as raster lines, ordered by row, then column, then print order. A line
// break inside an item continues on the following rows at the item's column.
std::vector<RasterText> LayOnRaster(const Page& page);

// The number of raster rows a page occupies: one past its last printed line.
std::int64_t RowsUsed(const std::vector<RasterText>& lines);

}  // namespace reporting::detail
