#include "workbook_model.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <utility>

#include "common/utf.h"
#include "raster.h"

namespace reporting::detail {
namespace {

struct ColumnExtent {
  double right_twips = 0;         // furthest right edge of an item starting here
  std::size_t widest_number = 0;  // characters
};

CellFont CellFontOf(const Font& font) {
  CellFont cell;
  cell.name = common::Utf8ToUtf16(font.name);
  cell.height = static_cast<std::uint16_t>(std::clamp<long>(std::lround(font.size * 20), 20, 8180));
  cell.bold = font.bold;
  cell.italic = font.italic;
  cell.underline = font.underline;
  cell.strikethrough = font.strikethrough;
  cell.charset = static_cast<std::uint8_t>(std::clamp(font.charset, 0, 255));
  return cell;
}

// Widths as a spreadsheet program draws them: a character of the default font is 7 pixels
// plus 5 pixels of padding per column, at 15 twips per pixel.
std::uint16_t ColumnWidth(double twips) {
  const double characters = std::max(0.0, twips / 15.0 - 5.0) / 7.0;
  return static_cast<std::uint16_t>(std::clamp(std::lround(characters * 256), 256L, 255L * 256));
}

// Every raster column at which a line starts, with the furthest right edge of its items.
std::map<std::int32_t, ColumnExtent> ColumnExtents(const Pages& pages) {
  std::map<std::int32_t, ColumnExtent> columns;
  for (const Page& page : pages) {
    for (const PrintedItem& item : page.items) {
      // An item prints a line unless its text is empty or nothing but line breaks.
      if (page.Text(item).find_first_not_of("\r\n") == std::string_view::npos) continue;
      ColumnExtent& extent = columns[RasterColumn(page, item.left)];
      const double right = static_cast<double>(item.left) + item.width - page.margin_left;
      extent.right_twips = std::max(extent.right_twips, right);
    }
  }
  return columns;
}

ColumnIndex ColumnIndexes(const std::map<std::int32_t, ColumnExtent>& columns) {
  std::vector<std::int32_t> starts;
  for (const auto& entry : columns) starts.push_back(entry.first);
  return ColumnIndex(std::move(starts));
}

// Each column reaches to the next one's left edge, the last to its widest item's right edge.
std::vector<std::uint16_t> ColumnWidths(const std::map<std::int32_t, ColumnExtent>& columns) {
  std::vector<std::uint16_t> widths;
  for (auto it = columns.begin(); it != columns.end() && widths.size() < kMaxColumns; ++it) {
    const auto following = std::next(it);
    const double start = it->first * static_cast<double>(kRasterColumnTwips);
    double span = following != columns.end() ? following->first * static_cast<double>(kRasterColumnTwips) - start
                                             : it->second.right_twips - start;
    // A number does not spill into its neighbour as a text does: its column must hold it.
    span = std::max(span, (it->second.widest_number + 1) * 7.0 * 15.0 + 5.0 * 15.0);
    widths.push_back(ColumnWidth(span));
  }
  return widths;
}

void Count(SheetSummary& sheet, const Cell& cell) {
  SheetExtent& extent = sheet.extent;
  const bool first = sheet.labels + sheet.numbers == 0;
  if (first || cell.row + 1 != extent.end_row) ++sheet.rows;
  if (first) {
    extent.first_row = cell.row;
    extent.first_column = cell.column;
    extent.end_column = static_cast<std::uint16_t>(cell.column + 1);
  }
  extent.end_row = cell.row + 1;
  extent.first_column = std::min(extent.first_column, cell.column);
  extent.end_column = std::max(extent.end_column, static_cast<std::uint16_t>(cell.column + 1));
  ++(cell.is_number ? sheet.numbers : sheet.labels);
}

}  // namespace

std::vector<std::uint16_t> Workbook::PageFonts(const Page& page) const {
  std::vector<std::uint16_t> indexes;
  for (const Font& font : page.fonts) {
    const auto found = std::find_if(page_font_index.begin(), page_font_index.end(),
                                    [&](const auto& entry) { return entry.first == font; });
    if (found == page_font_index.end()) throw std::logic_error("a page font missing from the workbook");
    indexes.push_back(found->second);
  }
  return indexes;
}

std::vector<std::uint16_t> Workbook::AddPageFonts(const Page& page) {
  for (const Font& font : page.fonts) {
    if (std::any_of(page_font_index.begin(), page_font_index.end(),
                    [&](const auto& entry) { return entry.first == font; }))
      continue;
    const auto [entry, added] = font_index.try_emplace(CellFontOf(font), static_cast<std::uint16_t>(fonts.size()));
    if (added) {
      if (fonts.size() >= 0x7FFF) throw std::length_error("a workbook with too many distinct fonts");
      fonts.push_back(entry->first);
    }
    page_font_index.emplace_back(font, entry->second);
  }
  return std::as_const(*this).PageFonts(page);
}

Cell MakeCell(const PageCell& cell, std::int64_t first_row, std::uint16_t font, std::uint32_t string) {
  Cell made;
  made.row = static_cast<std::uint32_t>((first_row + cell.row) % kRowsPerSheet);
  made.column = cell.column;
  made.font = font;
  made.is_number = cell.is_number;
  made.number = cell.number;
  made.string = string;
  return made;
}

Workbook PlanWorkbook(const Pages& pages) {
  Workbook book;
  std::map<std::int32_t, ColumnExtent> columns = ColumnExtents(pages);
  book.columns = ColumnIndexes(columns);
  book.sheets.emplace_back();
  std::int64_t first_row = 0;
  for (const Page& page : pages) {
    const std::vector<std::uint16_t> page_fonts = book.AddPageFonts(page);
    const PageCells page_cells = CellsOfPage(page, book.columns);
    for (const PageCell& cell : page_cells.cells) {
      const auto sheet = static_cast<std::size_t>((first_row + cell.row) / kRowsPerSheet);
      while (book.sheets.size() <= sheet) book.sheets.emplace_back();
      std::uint32_t string = 0;
      if (cell.is_number) {
        ColumnExtent& extent = columns[cell.raster_column];
        // A text that reads as a number is ASCII: one column a byte.
        extent.widest_number = std::max(extent.widest_number, cell.text.size());
      } else {
        string = book.strings.Add(cell.text);
      }
      Count(book.sheets[sheet], MakeCell(cell, first_row, page_fonts.at(cell.font), string));
    }
    first_row += page_cells.rows_used;
  }
  book.column_widths = ColumnWidths(columns);
  return book;
}

}  // namespace reporting::detail
