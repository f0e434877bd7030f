#pragma once
// The counting pass over a report's pages: everything the workbook's globals and sheet headers
// need (fonts, shared strings, column widths, each sheet's extent and size), without its cells.
#include <compare>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "page_cells.h"
#include "reporting/page.h"
#include "shared_strings.h"

namespace reporting::detail {

inline constexpr std::uint32_t kRowsPerSheet = 65536;
// Manual page breaks a sheet may hold, as spreadsheet programs read them.
inline constexpr std::size_t kMaxPageBreaks = 1026;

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

struct Cell {
  std::uint32_t row = 0;  // on its sheet
  std::uint16_t column = 0;
  std::uint32_t last_row = 0;  // the area a text of several lines spreads over
  std::uint16_t last_column = 0;
  std::uint16_t font = 0;  // index into Workbook::fonts
  bool wraps = false;      // a text of several lines: shown with its line breaks
  bool is_number = false;
  double number = 0;
  std::uint32_t string = 0;  // index into Workbook::strings when not a number

  bool Merged() const { return last_row > row || last_column > column; }
};

// The rows and columns a sheet's cells cover, end exclusive; all zero for an empty sheet.
struct SheetExtent {
  std::uint32_t first_row = 0;
  std::uint32_t end_row = 0;
  std::uint16_t first_column = 0;
  std::uint16_t end_column = 0;
};

struct SheetSummary {
  SheetExtent extent;
  std::int32_t first_raster_column = 0;  // the extent's columns on the raster, until the
  std::int32_t last_raster_column = 0;   // workbook's columns are known
  std::uint32_t rows = 0;  // rows that hold cells
  std::uint32_t labels = 0;
  std::uint32_t numbers = 0;
  std::uint32_t merged = 0;                // cells spread over an area
  std::vector<std::uint16_t> page_breaks;  // the first row of each report page but the first
};

// Where a sheet's pages start: a sheet holds whole pages, which follow each other in the spool,
// each with its first row on its sheet.
struct SheetStart {
  std::size_t first_page = 0;
  std::uint64_t spooled_at = 0;  // where the cells of its first page wait in the spool
};

struct Workbook {
  // `path`: the workbook's, whose folder holds the shared strings' spool.
  explicit Workbook(std::string path) : strings(std::move(path)) {}

  std::vector<CellFont> fonts;              // the fonts the report's items use
  std::vector<std::uint16_t> column_widths;  // 1/256 of a character of the default font
  std::vector<SheetSummary> sheets;          // at least one
  std::vector<SheetStart> sheet_starts;      // of the sheets that hold a page
  std::size_t pages = 0;                     // report pages in all
  SharedStrings strings;
  // Set when the counting pass counted again: the spooled cells' string indexes are into these,
  // and the cells' strings are found in `strings` from their texts.
  std::optional<SharedStrings> spooled_strings;
  // The first page's margins, which the sheets print with.
  std::int32_t margin_left = 1440, margin_top = 1440, margin_right = 1440, margin_bottom = 1440;
  ColumnIndex columns;
  std::map<CellFont, std::uint16_t> font_index;
  // The report's fonts as the pages hold them, with their index in `fonts`: every page has
  // its own list, and converting each again would cost more than finding it here.
  std::vector<std::pair<Font, std::uint16_t>> page_font_index;

  // The workbook font index of each of the page's fonts, all of them seen before.
  std::vector<std::uint16_t> PageFonts(const Page& page) const;
  // The same, taking in the fonts not seen before.
  std::vector<std::uint16_t> AddPageFonts(const Page& page);
};

class CellSpool;

// The counting pass, page by page as the report's pages are completed: rows follow the raster
// of the text export, each page continuing below the previous one on its sheet, a page that
// would not fit on it beginning the next sheet; columns are the distinct raster columns at which
// cells start, known once every page is in. The cells wait in `spool` for the writing pass.
class WorkbookPlanner {
 public:
  explicit WorkbookPlanner(CellSpool& spool);

  void AddPage(const Page& page, const RasterPage& raster);
  // The plan of every page added.
  Workbook Finish();

 private:
  void Count(SheetSummary& sheet, const PageCell& cell, std::uint32_t first_row) const;
  void CountAgain(Workbook& book) const;

  CellSpool& spool_;
  Workbook book_;
  std::map<std::int32_t, std::int32_t> starts_;  // raster column, furthest right edge
  std::uint32_t next_row_ = 0;                    // on the current sheet
  std::size_t sheet_pages_ = 0;
};

// The cells of a spooled page in their workbook columns, the areas of merged cells narrowed.
// After counting again their string indexes are still those of the spool.
std::vector<PageCell> PlacedCells(std::vector<PageCell> spooled, const Workbook& book, std::deque<std::string>& joined);
// The first page of each sheet, and one past the last page.
std::vector<std::size_t> FirstPagesOfSheets(const Workbook& book);

// The cell a page cell becomes, `first_row` being the page's first row on its sheet.
Cell MakeCell(const PageCell& cell, std::uint32_t first_row);

}  // namespace reporting::detail
