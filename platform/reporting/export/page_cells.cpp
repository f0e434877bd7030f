/*
 * Turns the printed items of a page into workbook cells in steps. CellsOnRaster merges the lines
 * of each control into one cell with a row and a raster column, PlaceInColumns maps raster columns
 * to sheet columns through a ColumnIndex, and FitAreas then trims merged areas that run into other
 * cells. Cell texts are views, either of the page's text or of strings in the caller's deque
 * `joined`, so both must outlive the cells. A deque is needed there because adding to its end does
 * not move the strings already in it.
 */
#include "page_cells.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "text_cleaning.h"

namespace reporting::detail {

// The starts must be in ascending order, since both lookups search them by halves.
ColumnIndex::ColumnIndex(std::vector<std::int32_t> starts) : starts_(std::move(starts)) {}

// Needs an exact match: with starts 0, 5, 9, raster column 5 is column 1 and 6 throws. Starts past
// the sheet's limit all map to the last column, so different raster columns can share one.
std::uint16_t ColumnIndex::Of(std::int32_t raster_column) const {
  const auto found = std::lower_bound(starts_.begin(), starts_.end(), raster_column);
  if (found == starts_.end() || *found != raster_column) throw std::out_of_range("a cell outside the workbook's columns");
  return static_cast<std::uint16_t>(std::min<std::size_t>(found - starts_.begin(), kMaxColumns - 1));
}

// With starts 0, 5, 9, a raster column of 9 gives column 1 and 10 gives column 2. The result is
// never left of `first`, even when no start lies between the two.
std::uint16_t ColumnIndex::LastBefore(std::int32_t raster_column, std::uint16_t first) const {
  const auto end = std::lower_bound(starts_.begin(), starts_.end(), raster_column);
  const std::size_t last = end == starts_.begin() ? 0 : static_cast<std::size_t>(end - starts_.begin()) - 1;
  return static_cast<std::uint16_t>(std::clamp<std::size_t>(last, first, kMaxColumns - 1));
}

namespace {

// The lines of one control: the items [first, end) of the page.
struct Control {
  std::size_t first;
  std::size_t end;
};

// The controls of the page in print order: an item that does not continue the one before it
// starts the next control.
std::vector<Control> ControlsOf(const Page& page) {
  std::vector<Control> controls;
  for (std::size_t i = 0; i < page.items.size(); ++i) {
    // The first item opens a control even when it is marked as continuing, so back() below always
    // has one.
    if (i == 0 || !page.items[i].continues)
      controls.push_back({i, i + 1});
    else
      controls.back().end = i + 1;
  }
  return controls;
}

// Spreads no further than the cells around it allow: an area holds only its own cell.
void FitArea(PageCell& cell, const std::vector<PageCell>& cells, std::size_t self) {
  for (std::size_t i = 0; i < cells.size() && cell.Merged(); ++i) {
    const PageCell& other = cells[i];
    if (i == self || other.row > cell.last_row || other.last_row < cell.row) continue;
    // An area over columns 2 to 6 with another cell in column 4 shrinks to columns 2 to 3.
    if (other.column > cell.column && other.column <= cell.last_column)
      cell.last_column = static_cast<std::uint16_t>(other.column - 1);
    else if (other.column == cell.column && other.row != cell.row) {
      cell.last_row = cell.row;  // its own lines' rows are taken
      cell.last_column = cell.column;
    }
  }
}

}  // namespace

std::vector<PageCell> CellsOnRaster(const Page& page, const RasterPage& raster, std::deque<std::string>& joined) {
  const std::vector<std::int64_t>& item_rows = raster.item_rows;
  std::vector<PageCell> cells;
  for (const Control& control : ControlsOf(page)) {
    PageCell cell;
    std::size_t printed = 0;  // items that print a line
    std::string* text = nullptr;
    for (std::size_t i = control.first; i < control.end; ++i) {
      const PrintedItem& item = page.items[i];
      // A negative row marks an item that prints no line; a control made only of those yields no
      // cell.
      if (item_rows[i] < 0) continue;
      const std::string_view item_text = page.Text(item);
      std::int64_t lines = 1;
      std::string cleaned;
      if (!IsCleanLine(item_text)) {
        const std::vector<std::string> parts = SplitLines(item_text);
        lines = static_cast<std::int64_t>(parts.size());
        for (std::size_t k = 0; k < parts.size(); ++k) cleaned += (k ? "\n" : "") + parts[k];
      }
      if (printed++ == 0) {
        cell.row = item_rows[i];
        cell.raster_column = RasterColumn(page, item.left);
        cell.right_twips = item.left + item.width - page.margin_left;
        cell.font = item.font;
        // Only a single line can stay a number; a further printed item in the control turns the
        // cell into text.
        cell.is_number = item.is_number && lines == 1;
        cell.number = item.number;
        if (cleaned.empty() && lines == 1) {
          cell.text = item_text;
        } else {
          text = &joined.emplace_back(std::move(cleaned));
        }
      } else {
        cell.is_number = false;
        if (!text) text = &joined.emplace_back(cell.text);
        *text += '\n';
        *text += cleaned.empty() && lines == 1 ? std::string(item_text) : cleaned;
      }
      // An item of three lines at row 7 reaches row 9.
      cell.last_row = std::max(cell.last_row, item_rows[i] + lines - 1);
    }
    if (printed == 0) continue;
    // The view is taken only now because appending may have moved the string's characters.
    if (text) cell.text = *text;
    cells.push_back(cell);
  }
  const auto by_position = [](const PageCell& a, const PageCell& b) {
    return a.row != b.row ? a.row < b.row : a.raster_column < b.raster_column;
  };
  // PlaceInColumns compares neighbours only and relies on this order. The stable sort keeps cells
  // at one position in print order.
  if (!std::is_sorted(cells.begin(), cells.end(), by_position)) std::stable_sort(cells.begin(), cells.end(), by_position);
  return cells;
}

std::vector<PageCell> PlaceInColumns(const std::vector<PageCell>& cells, const ColumnIndex& columns,
                                     std::deque<std::string>& joined) {
  std::vector<PageCell> placed;
  placed.reserve(cells.size());
  for (std::size_t i = 0; i < cells.size();) {
    PageCell cell = cells[i];
    cell.column = columns.Of(cell.raster_column);
    std::size_t next = i + 1;
    // Two cells land in one place when their raster columns are equal or both lie past the column
    // limit. Their texts are then joined with spaces, as a sheet holds one value per cell.
    const auto shares = [&](std::size_t k) {
      return k < cells.size() && cells[k].row == cell.row && columns.Of(cells[k].raster_column) == cell.column;
    };
    if (shares(next)) {
      std::string& text = joined.emplace_back(cell.text);
      for (; shares(next); ++next) {
        text += ' ';
        text += cells[next].text;
        cell.last_row = std::max(cell.last_row, cells[next].last_row);
      }
      cell.text = text;
      cell.is_number = false;
    }
    // Within its control's width, in the columns that start before its right edge.
    const std::int32_t right_column = (cell.right_twips + kRasterColumnTwips - 1) / kRasterColumnTwips;
    // The right edge is rounded up so that a partly covered raster column counts: if one were 20
    // twips wide, an edge at 101 would give 6, and a column starting at 5 would still be included.
    cell.last_column = cell.Wraps() ? columns.LastBefore(right_column, cell.column) : cell.column;
    placed.push_back(cell);
    i = next;
  }
  return placed;
}

// Works in place on cells that already have their columns. Each merged cell is checked against the
// whole page, and later ones see the areas already trimmed.
void FitAreas(std::vector<PageCell>& cells) {
  for (std::size_t i = 0; i < cells.size(); ++i)
    if (cells[i].Merged()) FitArea(cells[i], cells, i);
}

// Builds the index from the cells' own raster columns, so looking up any of these cells finds a
// match: 9, 0, 5, 5 gives the starts 0, 5, 9.
ColumnIndex OwnColumns(const std::vector<PageCell>& cells) {
  std::vector<std::int32_t> starts;
  starts.reserve(cells.size());
  for (const PageCell& cell : cells) starts.push_back(cell.raster_column);
  std::sort(starts.begin(), starts.end());
  starts.erase(std::unique(starts.begin(), starts.end()), starts.end());
  return ColumnIndex(std::move(starts));
}

}  // namespace reporting::detail
