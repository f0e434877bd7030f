#pragma once
// The cells one page contributes to the workbook, rebuilt whenever they are needed: a long
// report's cells are never all held at once.
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "raster.h"
#include "reporting/page.h"

namespace reporting::detail {

inline constexpr std::size_t kMaxColumns = 256;

// Column index per raster column at which a cell starts; a report wider than the sheet shares
// the last column.
class ColumnIndex {
 public:
  ColumnIndex() = default;
  explicit ColumnIndex(std::vector<std::int32_t> starts);  // sorted, each once

  std::uint16_t Of(std::int32_t raster_column) const;
  // The last column whose start lies left of `raster_column`, at least `first`.
  std::uint16_t LastBefore(std::int32_t raster_column, std::uint16_t first) const;

 private:
  std::vector<std::int32_t> starts_;
};

struct PageCell {
  std::int64_t row = 0;            // raster row on the page of the control's first line
  std::int64_t last_row = 0;       // of its last line
  std::int32_t raster_column = 0;  // of its left edge
  std::int32_t right_twips = 0;    // its right edge, from the left margin
  std::uint16_t column = 0;        // in the workbook
  std::uint16_t last_column = 0;   // the cell's area reaches this far to the right
  std::uint16_t font = 0;          // into the page's fonts, or the workbook's once planned
  bool is_number = false;
  double number = 0;
  std::uint32_t string = 0;        // into the shared strings, once planned
  std::string_view text;  // valid UTF-8, its lines joined by "\n"; points into the page, its
                          // raster or the texts joined or read back from the string table

  bool Wraps() const { return last_row > row; }
  bool Merged() const { return Wraps() || last_column > column; }
};

// A page's cells by row, then column: one per printed control, a number one number cell with
// its value, a text of several lines one cell holding them all, spread over the rows and columns
// of its lines where no other cell lies there. Two controls that land in one cell (controls
// laid over each other) share it, their texts joined by a blank. In three steps: the cells of
// the page's controls on its raster, by row, then raster column, without workbook columns yet
// (joined texts go to `joined`)...
std::vector<PageCell> CellsOnRaster(const Page& page, const RasterPage& raster, std::deque<std::string>& joined);
// ...then their columns: cells of one row that land in one column share a cell, a wrapped text
// reaches over the columns that start before its right edge...
std::vector<PageCell> PlaceInColumns(const std::vector<PageCell>& cells, const ColumnIndex& columns,
                                     std::deque<std::string>& joined);
// ...and each merged cell's area narrowed to where no other cell lies.
void FitAreas(std::vector<PageCell>& cells);

// The distinct raster columns at which the cells start, as a column index of their own.
ColumnIndex OwnColumns(const std::vector<PageCell>& cells);

}  // namespace reporting::detail
