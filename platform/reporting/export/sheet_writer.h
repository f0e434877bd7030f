#pragma once
// One worksheet substream, written as its cells arrive: only the current block of 32 rows is
// held, since the ROW records of a block come before its cells.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "biff_stream.h"
#include "workbook_model.h"

namespace reporting::detail {

// The cell XFs of the report's fonts, two each (plain, and wrapped for texts of several lines):
// 15 style XFs and the default cell XF come before them.
inline constexpr std::uint16_t kFirstCellXf = 16;
inline constexpr std::uint16_t kDefaultCellXf = 15;

inline std::uint16_t CellXf(std::uint16_t font, bool wraps) {
  return static_cast<std::uint16_t>(kFirstCellXf + 2 * font + (wraps ? 1 : 0));
}

// Prints as the report: US Letter with the report's margins, one page wide, a page break where
// each report page ends.
struct PrintSetup {
  double margin_left = 1, margin_top = 1, margin_right = 1, margin_bottom = 1;  // inches
};

class SheetWriter {
 public:
  // BOF, print setup, column widths and DIMENSIONS.
  SheetWriter(BiffStream& out, const std::vector<std::uint16_t>& column_widths, const SheetSummary& sheet,
              const PrintSetup& print, bool first_sheet);
  // Cells by row, then column.
  void Add(const Cell& cell);
  // The last block, WINDOW2, the merged areas and EOF.
  void Finish();

 private:
  struct Area {
    std::uint16_t first_row, last_row, first_column, last_column;
  };
  void WriteBlock();

  BiffStream& out_;
  bool first_sheet_;
  std::vector<Cell> block_;
  std::vector<Area> merged_;
};

// The bytes SheetWriter writes for the sheet.
std::size_t SheetBytes(const SheetSummary& sheet, std::size_t columns);

}  // namespace reporting::detail
