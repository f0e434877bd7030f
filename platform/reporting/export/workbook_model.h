#pragma once
// A report's pages as a workbook: cells on worksheets, their fonts, the column widths.
#include <compare>
#include <cstdint>
#include <string>
#include <vector>

#include "reporting/page.h"
#include "shared_strings.h"

namespace reporting::detail {

inline constexpr std::uint32_t kRowsPerSheet = 65536;
inline constexpr std::size_t kMaxColumns = 256;

struct CellFont {
  std::u16string name;
  std::uint16_t height = 200;  // twentieths of a point
  bool bold = false;
  bool italic = false;
  bool underline = false;
  bool strikethrough = false;
  std::uint8_t charset = 0;

  auto operator<=>(const CellFont&) const = default;
};

// Kept small: a long report has millions of cells.
struct Cell {
  std::uint32_t row = 0;  // on its sheet
  std::uint16_t column = 0;
  std::uint16_t font : 15 = 0;  // index into Workbook::fonts
  std::uint16_t is_number : 1 = 0;
  union {
    double number = 0;
    std::uint32_t string;  // index into Workbook::strings when not a number
  };
};

struct Sheet {
  std::vector<Cell> cells;  // by row, then column
};

struct Workbook {
  std::vector<CellFont> fonts;              // the fonts the report's items use
  std::vector<std::uint16_t> column_widths;  // 1/256 of a character of the default font
  std::vector<Sheet> sheets;                 // at least one
  SharedStrings strings;
};

// Rows follow the raster of the text export, each page continuing below the previous one;
// columns are the distinct raster columns at which items start. Items that land in one cell
// share it, their texts joined by a blank. Numeric items whose text is a number become numbers.
Workbook BuildWorkbook(const Pages& pages);

// The number a numeric item's text shows, if it is one.
bool ParseNumber(std::string_view text, double& number);

}  // namespace reporting::detail
