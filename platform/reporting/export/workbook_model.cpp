#include "workbook_model.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <utility>

#include "common/utf.h"
#include "common/free_memory.h"
#include "cell_spool.h"
#include "raster.h"

namespace reporting::detail {
namespace {

// Each takes a few milliseconds; a report of 260,000 pages gives memory back about 130 times.
constexpr std::size_t kPagesBetweenTrims = 2048;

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

ColumnIndex ColumnIndexOf(const std::map<std::int32_t, std::int32_t>& starts) {
  std::vector<std::int32_t> columns;
  columns.reserve(starts.size());
  for (const auto& entry : starts) columns.push_back(entry.first);
  return ColumnIndex(std::move(columns));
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

Cell MakeCell(const PageCell& cell, std::uint32_t first_row) {
  Cell made;
  made.row = first_row + static_cast<std::uint32_t>(cell.row);
  made.column = cell.column;
  made.last_row = first_row + static_cast<std::uint32_t>(cell.last_row);
  made.last_column = cell.last_column;
  made.font = cell.font;
  made.wraps = cell.Wraps();
  made.is_number = cell.is_number;
  made.number = cell.number;
  made.string = cell.string;
  return made;
}

void WorkbookPlanner::Count(SheetSummary& sheet, const PageCell& cell, std::uint32_t first_row) const {
  SheetExtent& extent = sheet.extent;
  const std::uint32_t row = first_row + static_cast<std::uint32_t>(cell.row);
  const bool first = sheet.labels + sheet.numbers == 0;
  if (first || row + 1 != extent.end_row) ++sheet.rows;
  if (first) {
    extent.first_row = row;
    sheet.first_raster_column = sheet.last_raster_column = cell.raster_column;
  }
  extent.end_row = row + 1;
  sheet.first_raster_column = std::min(sheet.first_raster_column, cell.raster_column);
  sheet.last_raster_column = std::max(sheet.last_raster_column, cell.raster_column);
  ++(cell.is_number ? sheet.numbers : sheet.labels);
  if (cell.Merged()) ++sheet.merged;
}

WorkbookPlanner::WorkbookPlanner(CellSpool& spool) : spool_(spool), book_(spool.Target()) {
  book_.sheets.emplace_back();
}

void WorkbookPlanner::AddPage(const Page& page, const RasterPage& raster) {
  if (book_.pages == 0) {
    book_.margin_left = page.margin_left;
    book_.margin_top = page.margin_top;
    book_.margin_right = page.margin_right;
    book_.margin_bottom = page.margin_bottom;
  }
  const std::vector<std::uint16_t> page_fonts = book_.AddPageFonts(page);
  std::deque<std::string> joined;
  const std::vector<PageCell> on_raster = CellsOnRaster(page, raster, joined);
  for (const PageCell& cell : on_raster) {
    const auto [entry, added] = starts_.try_emplace(cell.raster_column, cell.right_twips);
    if (!added) entry->second = std::max(entry->second, cell.right_twips);
  }
  // Two cells share a workbook column only where they share a raster column, unless the report
  // is wider than a sheet (then Finish counts again).
  std::vector<PageCell> cells = PlaceInColumns(on_raster, OwnColumns(on_raster), joined);
  // An empty page still takes a row, so that the workbook prints every page.
  const std::int64_t rows = std::max<std::int64_t>(1, raster.RowsUsed());
  if (rows > kRowsPerSheet) throw std::length_error("a report page longer than a worksheet");
  if (sheet_pages_ > 0 && (next_row_ + rows > kRowsPerSheet || sheet_pages_ > kMaxPageBreaks)) {
    book_.sheets.back().page_breaks.shrink_to_fit();  // a sheet is held until the workbook is written
    book_.sheets.emplace_back();
    next_row_ = 0;
    sheet_pages_ = 0;
  }
  SheetSummary& sheet = book_.sheets.back();
  if (sheet_pages_ > 0) sheet.page_breaks.push_back(static_cast<std::uint16_t>(next_row_));
  for (PageCell& cell : cells) {
    cell.font = page_fonts.at(cell.font);
    if (!cell.is_number) cell.string = book_.strings.Add(cell.text);
  }
  const std::uint64_t spooled_at = spool_.WritePage(cells, next_row_);
  if (sheet_pages_ == 0) book_.sheet_starts.push_back({book_.pages, spooled_at});
  ++book_.pages;
  // What the run and the exports freed would otherwise stay with the threads that freed it.
  if (book_.pages % kPagesBetweenTrims == 0) common::ReturnFreedMemory();
  FitAreas(cells);
  for (const PageCell& cell : cells) Count(sheet, cell, next_row_);
  next_row_ += static_cast<std::uint32_t>(rows);
  ++sheet_pages_;
}

// Where columns beyond the sheet's last share it, cells of a row may share a cell that did not
// on the raster: the strings and counts are found again from the spooled cells.
void WorkbookPlanner::CountAgain(Workbook& book) const {
  book.spooled_strings = std::move(book.strings);
  book.spooled_strings->KeepTextPlaces();
  book.strings = SharedStrings(spool_.Target());
  for (SheetSummary& sheet : book.sheets) {
    std::vector<std::uint16_t> breaks = std::move(sheet.page_breaks);
    sheet = SheetSummary();
    sheet.page_breaks = std::move(breaks);
  }
  std::vector<PageCell> spooled;
  std::string page_bytes;
  std::size_t sheet = 0;
  std::uint64_t at = book.sheet_starts.empty() ? 0 : book.sheet_starts.front().spooled_at;
  for (std::size_t p = 0; p < book.pages; ++p) {
    while (sheet + 1 < book.sheet_starts.size() && book.sheet_starts[sheet + 1].first_page <= p) ++sheet;
    const CellSpool::ReadBack page = spool_.ReadPage(at, spooled, page_bytes);
    at = page.next;
    std::deque<std::string> joined;
    for (const PageCell& cell : PlacedCells(std::move(spooled), book, joined)) {
      if (!cell.is_number) book.strings.Add(cell.text);
      Count(book.sheets[sheet], cell, page.first_row);
    }
  }
}

Workbook WorkbookPlanner::Finish() {
  spool_.EndWriting();
  Workbook book = std::move(book_);
  book.columns = ColumnIndexOf(starts_);
  book.column_widths = ColumnWidths(starts_);
  if (starts_.size() > kMaxColumns) CountAgain(book);
  book.strings.Close();
  // The spooled cells hold their strings' indexes: only cells counted again are found by text.
  if (!book.spooled_strings) book.strings.ForgetTexts();
  common::ReturnFreedMemory();
  for (SheetSummary& sheet : book.sheets) {
    if (sheet.labels + sheet.numbers == 0) continue;
    sheet.extent.first_column = book.columns.Of(sheet.first_raster_column);
    sheet.extent.end_column = static_cast<std::uint16_t>(book.columns.Of(sheet.last_raster_column) + 1);
  }
  return book;
}

std::vector<PageCell> PlacedCells(std::vector<PageCell> spooled, const Workbook& book, std::deque<std::string>& joined) {
  if (book.spooled_strings)
    for (PageCell& cell : spooled)
      if (!cell.is_number && cell.text.empty()) cell.text = joined.emplace_back(book.spooled_strings->Text(cell.string));
  std::vector<PageCell> cells = PlaceInColumns(spooled, book.columns, joined);
  FitAreas(cells);
  return cells;
}

std::vector<std::size_t> FirstPagesOfSheets(const Workbook& book) {
  std::vector<std::size_t> firsts;
  for (const SheetStart& start : book.sheet_starts) firsts.push_back(start.first_page);
  while (firsts.size() <= book.sheets.size()) firsts.push_back(book.pages);
  return firsts;
}

}  // namespace reporting::detail
