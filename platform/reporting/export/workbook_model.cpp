#include "workbook_model.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <utility>

#include "common/utf.h"
#include "raster.h"

namespace reporting::detail {
namespace {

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

// Every raster column at which a cell starts, with the furthest right edge of its cells.
std::map<std::int32_t, std::int32_t> CellStarts(const Pages& pages) {
  std::map<std::int32_t, std::int32_t> starts;
  for (const Page& page : pages) {
    ForEachCellStart(page, [&](std::int32_t column, std::int32_t right) {
      const auto [entry, added] = starts.try_emplace(column, right);
      if (!added) entry->second = std::max(entry->second, right);
    });
  }
  return starts;
}

ColumnIndex ColumnIndexes(const std::map<std::int32_t, std::int32_t>& starts) {
  std::vector<std::int32_t> columns;
  for (const auto& entry : starts) columns.push_back(entry.first);
  return ColumnIndex(std::move(columns));
}

// Each column reaches to the next one's left edge, the last to its widest cell's right edge, so
// that every cell stands where its control printed.
std::vector<std::uint16_t> ColumnWidths(const std::map<std::int32_t, std::int32_t>& starts) {
  std::vector<std::uint16_t> widths;
  for (auto it = starts.begin(); it != starts.end() && widths.size() < kMaxColumns; ++it) {
    const auto following = std::next(it);
    const double start = it->first * static_cast<double>(kRasterColumnTwips);
    const double end = following != starts.end() ? following->first * static_cast<double>(kRasterColumnTwips)
                                                 : static_cast<double>(it->second);
    widths.push_back(ColumnWidth(end - start));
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
  if (cell.Merged()) ++sheet.merged;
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

Cell MakeCell(const PageCell& cell, std::uint32_t first_row, std::uint16_t font, std::uint32_t string) {
  Cell made;
  made.row = first_row + static_cast<std::uint32_t>(cell.row);
  made.column = cell.column;
  made.last_row = first_row + static_cast<std::uint32_t>(cell.last_row);
  made.last_column = cell.last_column;
  made.font = font;
  made.wraps = cell.Wraps();
  made.is_number = cell.is_number;
  made.number = cell.number;
  made.string = string;
  return made;
}

Workbook PlanWorkbook(const Pages& pages) {
  Workbook book;
  const std::map<std::int32_t, std::int32_t> starts = CellStarts(pages);
  book.columns = ColumnIndexes(starts);
  book.column_widths = ColumnWidths(starts);
  book.sheets.emplace_back();
  std::uint32_t next_row = 0;  // on the current sheet
  std::size_t sheet_pages = 0;
  for (const Page& page : pages) {
    const std::vector<std::uint16_t> page_fonts = book.AddPageFonts(page);
    const PageCells page_cells = CellsOfPage(page, book.columns);
    // An empty page still takes a row, so that the workbook prints every page.
    const std::int64_t rows = std::max<std::int64_t>(1, page_cells.rows_used);
    if (rows > kRowsPerSheet) throw std::length_error("a report page longer than a worksheet");
    if (sheet_pages > 0 && (next_row + rows > kRowsPerSheet || sheet_pages > kMaxPageBreaks)) {
      book.sheets.emplace_back();
      next_row = 0;
      sheet_pages = 0;
    }
    SheetSummary& sheet = book.sheets.back();
    if (sheet_pages > 0) sheet.page_breaks.push_back(static_cast<std::uint16_t>(next_row));
    book.pages.push_back({static_cast<std::uint32_t>(book.sheets.size() - 1), next_row});
    for (const PageCell& cell : page_cells.cells) {
      const std::uint32_t string = cell.is_number ? 0 : book.strings.Add(cell.text);
      Count(sheet, MakeCell(cell, next_row, page_fonts.at(cell.font), string));
    }
    next_row += static_cast<std::uint32_t>(rows);
    ++sheet_pages;
  }
  return book;
}

}  // namespace reporting::detail
