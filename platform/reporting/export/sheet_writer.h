#pragma once
// One worksheet substream, written as its cells arrive: only the current block of 32 rows is
// held, since the ROW records of a block come before its cells.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "biff_stream.h"
#include "workbook_model.h"

namespace reporting::detail {

// The cell XF of the report's first font: 15 style XFs and the default cell XF come before them.
inline constexpr std::uint16_t kFirstCellXf = 16;
inline constexpr std::uint16_t kDefaultCellXf = 15;

class SheetWriter {
 public:
  // BOF, column widths and DIMENSIONS.
  SheetWriter(BiffStream& out, const std::vector<std::uint16_t>& column_widths, const SheetExtent& extent,
              bool first_sheet);
  // Cells by row, then column.
  void Add(const Cell& cell);
  // The last block, WINDOW2 and EOF.
  void Finish();

 private:
  void WriteBlock();

  BiffStream& out_;
  bool first_sheet_;
  std::vector<Cell> block_;
};

// The bytes SheetWriter writes for the sheet.
std::size_t SheetBytes(const SheetSummary& sheet, std::size_t columns);

}  // namespace reporting::detail
