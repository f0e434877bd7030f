#include "workbook_model.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <map>
#include <stdexcept>

#include "common/utf.h"
#include "raster.h"
#include "text_cleaning.h"

namespace reporting::detail {
namespace {

struct ColumnExtent {
  double right_twips = 0;           // furthest right edge of an item starting here
  std::size_t widest_number = 0;    // characters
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

}  // namespace

bool ParseNumber(std::string_view text, double& number) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  if (text.empty()) return false;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
  return error == std::errc() && end == text.data() + text.size() && std::isfinite(number);
}

namespace {

// Column index per raster column; a report wider than the sheet shares the last column.
std::map<std::int32_t, std::uint16_t> ColumnIndexes(const std::map<std::int32_t, ColumnExtent>& columns) {
  std::map<std::int32_t, std::uint16_t> indexes;
  for (const auto& entry : columns) {
    indexes[entry.first] = static_cast<std::uint16_t>(std::min(indexes.size(), kMaxColumns - 1));
  }
  return indexes;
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

}  // namespace

Workbook BuildWorkbook(const Pages& pages) {
  Workbook book;
  std::map<std::int32_t, ColumnExtent> columns = ColumnExtents(pages);
  const std::map<std::int32_t, std::uint16_t> column_index = ColumnIndexes(columns);
  std::map<CellFont, std::uint16_t> font_index;
  book.sheets.emplace_back();
  std::int64_t first_row = 0;
  std::string text;
  for (const Page& page : pages) {
    std::vector<std::uint16_t> page_fonts;  // the page's font indexes in the workbook
    for (const Font& font : page.fonts) {
      const auto [entry, added] = font_index.try_emplace(CellFontOf(font), static_cast<std::uint16_t>(book.fonts.size()));
      if (added) {
        if (book.fonts.size() >= 0x7FFF) throw std::length_error("a workbook with too many distinct fonts");
        book.fonts.push_back(entry->first);
      }
      page_fonts.push_back(entry->second);
    }
    const RasterPage raster = LayOnRaster(page);
    const std::vector<RasterText>& lines = raster.lines;
    for (std::size_t i = 0; i < lines.size();) {
      const RasterText& first = lines[i];
      const std::uint16_t column = column_index.at(first.column);
      text = first.text;
      bool is_number = first.item->is_number;
      std::size_t next = i + 1;
      for (; next < lines.size() && lines[next].row == first.row && column_index.at(lines[next].column) == column;
           ++next) {
        text += ' ';
        text += lines[next].text;
        is_number = false;
      }
      i = next;

      const std::int64_t row = first_row + first.row;
      Cell cell;
      const auto sheet = static_cast<std::size_t>(row / kRowsPerSheet);
      while (book.sheets.size() <= sheet) book.sheets.emplace_back();
      cell.row = static_cast<std::uint32_t>(row % kRowsPerSheet);
      cell.column = column;
      cell.font = page_fonts.at(first.item->font) & 0x7FFF;
      double number = 0;
      cell.is_number = is_number && ParseNumber(text, number);
      if (cell.is_number) {
        cell.number = number;
        ColumnExtent& extent = columns[first.column];
        extent.widest_number = std::max(extent.widest_number, DisplayWidth(text));
      } else {
        cell.string = book.strings.Add(common::Utf8ToUtf16(text));
      }
      book.sheets[sheet].cells.push_back(cell);
    }
    first_row += raster.RowsUsed();
  }
  book.column_widths = ColumnWidths(columns);
  return book;
}

}  // namespace reporting::detail
