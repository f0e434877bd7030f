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

// Column index per raster column at which a line starts; a report wider than the sheet shares
// the last column.
class ColumnIndex {
 public:
  ColumnIndex() = default;
  explicit ColumnIndex(std::vector<std::int32_t> starts);  // sorted, each once

  std::uint16_t Of(std::int32_t raster_column) const;

 private:
  std::vector<std::int32_t> starts_;
};

struct PageCell {
  std::int64_t row = 0;           // raster row on the page
  std::int32_t raster_column = 0;  // of the cell's first line
  std::uint16_t column = 0;       // in the workbook
  std::uint16_t font = 0;         // into the page's fonts
  bool is_number = false;
  double number = 0;
  std::string_view text;  // valid UTF-8; points into the page or into PageCells
};

// A page's cells by row, then column. Lines that land in one cell share it, their texts joined
// by a blank; a numeric item whose text is a number becomes a number.
struct PageCells {
  std::vector<PageCell> cells;
  std::int64_t rows_used = 0;  // raster rows the page occupies

  RasterPage raster;
  std::deque<std::string> joined;
};

PageCells CellsOfPage(const Page& page, const ColumnIndex& columns);

// The number a numeric item's text shows, if it is one.
bool ParseNumber(std::string_view text, double& number);

}  // namespace reporting::detail
