/*
 * Writes one worksheet as a run of BIFF records. The constructor writes what precedes the cells,
 * Add gathers cells into blocks of rows and writes a block once a cell of another block arrives,
 * and Finish writes the last block, the window settings, the merged areas and the end mark. Cells
 * must therefore come by row, then column, and Finish once after the last. SheetBytes works out
 * the size of such a sheet beforehand from its counts, by running the same writing functions into
 * a stream that just counts.
 */
#include "sheet_writer.h"

#include <algorithm>
#include <functional>

namespace reporting::detail {
namespace {

// Blocks follow the row number, not the number of rows filled: rows 0 to 31 form one, 32 to 63 the
// next.
constexpr std::uint16_t kRowsPerBlock = 32;
// A full record holds 2 + 1026 * 8 = 8,210 bytes of data, within the 8,224 that BIFF8 allows.
constexpr std::size_t kAreasPerRecord = 1026;

void WriteDouble(BiffStream& out, std::uint16_t id, double value) {
  out.Begin(id);
  out.F64(value);
  out.End();
}

// Fit to one page wide, as many tall as the page breaks make.
void WritePrintSetup(BiffStream& out, const SheetSummary& sheet, const PrintSetup& print) {
  out.Begin(biff::kWsBool);
  out.U16(0x05C1);  // fit to page, outline symbols, summary rows below and columns right, page breaks shown
  out.End();
  if (!sheet.page_breaks.empty()) {
    out.Begin(biff::kHorizontalPageBreaks);
    out.U16(static_cast<std::uint16_t>(sheet.page_breaks.size()));
    // Each break spans columns 0 to 255, the sheet's full width.
    for (const std::uint16_t row : sheet.page_breaks) {
      out.U16(row);
      out.U16(0);
      out.U16(255);
    }
    out.End();
  }
  WriteDouble(out, biff::kLeftMargin, print.margin_left);
  WriteDouble(out, biff::kRightMargin, print.margin_right);
  WriteDouble(out, biff::kTopMargin, print.margin_top);
  WriteDouble(out, biff::kBottomMargin, print.margin_bottom);
  out.Begin(biff::kSetup);
  out.U16(1);    // US Letter
  out.U16(100);  // scale
  out.U16(1);    // first page number
  out.U16(1);    // fit to one page wide
  out.U16(0);    // and as many tall as needed
  out.U16(0x0002);  // portrait; paper size, scale and orientation valid
  out.U16(600);  // resolution
  out.U16(600);
  out.F64(0.5);  // header and footer margins, inches
  out.F64(0.5);
  out.U16(1);    // copies
  out.End();
}

// One record per column, its first and last column being the same, even where neighbours are
// equally wide; the size thus depends on the number of columns alone.
void WriteColumns(BiffStream& out, const std::vector<std::uint16_t>& widths) {
  for (std::size_t i = 0; i < widths.size(); ++i) {
    out.Begin(biff::kColInfo);
    out.U16(static_cast<std::uint16_t>(i));
    out.U16(static_cast<std::uint16_t>(i));
    out.U16(widths[i]);
    out.U16(kDefaultCellXf);
    out.U16(0);  // visible, no outline
    out.U16(0);
    out.End();
  }
}

void WriteDimensions(BiffStream& out, const SheetExtent& extent) {
  out.Begin(biff::kDimensions);
  out.U32(extent.first_row);
  out.U32(extent.end_row);
  out.U16(extent.first_column);
  out.U16(extent.end_column);
  out.U16(0);
  out.End();
}

void WriteRow(BiffStream& out, std::uint32_t row, std::uint16_t first_column, std::uint16_t end_column) {
  RecordData<16> data;
  data.U16(static_cast<std::uint16_t>(row))
      .U16(first_column)
      .U16(end_column)
      .U16(255)  // default height, twips
      .U16(0)
      .U16(0)
      .U16(0x0100)  // no outline, height in step with the font
      .U16(kDefaultCellXf);
  out.Record(biff::kRow, data.Bytes());
}

// Row, column and format take 6 bytes; a number adds 8 and fills the 14, a string index adds 4.
void WriteCell(BiffStream& out, const Cell& cell) {
  RecordData<14> data;
  data.U16(static_cast<std::uint16_t>(cell.row)).U16(cell.column).U16(CellXf(cell.font, cell.wraps));
  if (cell.is_number) {
    data.F64(cell.number);
    out.Record(biff::kNumber, data.Bytes());
  } else {
    data.U32(cell.string);
    out.Record(biff::kLabelSst, data.Bytes());
  }
}

void WriteWindow2(BiffStream& out, bool first_sheet) {
  out.Begin(biff::kWindow2);
  // Grid lines, headers, zeros, automatic grid colour, outline symbols; the first sheet is
  // the selected and shown one.
  out.U16(first_sheet ? 0x06B6 : 0x00B6);
  out.U16(0);     // top row
  out.U16(0);     // left column
  out.U16(0x40);  // grid colour
  out.U16(0);
  out.U16(0);     // zoom of page break preview: default
  out.U16(0);     // zoom: default
  out.U32(0);
  out.End();
}

std::size_t BytesOf(const std::function<void(BiffStream&)>& write) {
  std::size_t size = 0;
  BiffStream counter([&](std::span<const std::uint8_t> bytes) { size += bytes.size(); });
  write(counter);
  // Hands the bytes still held by the stream to the counting sink, which would otherwise miss
  // them.
  counter.Flush();
  return size;
}

// `area` must write exactly four 16-bit values for the index it gets. 2,000 areas make one record
// of 1,026 and one of 974; none make no record at all.
void WriteMergedAreas(BiffStream& out, std::size_t count, const std::function<void(std::size_t)>& area) {
  for (std::size_t first = 0; first < count; first += kAreasPerRecord) {
    const std::size_t end = std::min(count, first + kAreasPerRecord);
    out.Begin(biff::kMergedCells);
    out.U16(static_cast<std::uint16_t>(end - first));
    for (std::size_t i = first; i < end; ++i) area(i);
    out.End();
  }
}

}  // namespace

// Keeps a reference to `out`, which must outlive the writer. The extent goes out ahead of the
// cells, so `sheet` has to be complete before the first Add.
SheetWriter::SheetWriter(BiffStream& out, const std::vector<std::uint16_t>& column_widths,
                         const SheetSummary& sheet, const PrintSetup& print, bool first_sheet)
    : out_(out), first_sheet_(first_sheet) {
  WriteBof(out_, biff::kBofWorksheet);
  WritePrintSetup(out_, sheet, print);
  WriteColumns(out_, column_widths);
  WriteDimensions(out_, sheet.extent);
}

void SheetWriter::Add(const Cell& cell) {
  // A cell in row 32 after one in row 31 writes the block (32 / 32 = 1 against 0), while row 40
  // then joins row 32.
  if (!block_.empty() && cell.row / kRowsPerBlock != block_.front().row / kRowsPerBlock) WriteBlock();
  block_.push_back(cell);
  // Areas are held until Finish, since their records follow all the cells.
  if (cell.Merged())
    merged_.push_back({static_cast<std::uint16_t>(cell.row), static_cast<std::uint16_t>(cell.last_row),
                       cell.column, cell.last_column});
}

void SheetWriter::Finish() {
  // The last block has no later cell to push it out; on a sheet without cells this writes nothing.
  WriteBlock();
  WriteWindow2(out_, first_sheet_);
  WriteMergedAreas(out_, merged_.size(), [&](std::size_t i) {
    out_.U16(merged_[i].first_row);
    out_.U16(merged_[i].last_row);
    out_.U16(merged_[i].first_column);
    out_.U16(merged_[i].last_column);
  });
  WriteEof(out_);
}

// The ROW records of the block, then its cells.
void SheetWriter::WriteBlock() {
  for (auto row = block_.begin(); row != block_.end();) {
    // Finds a row's end by its first cell with another row number, so a row's cells must be
    // adjacent. Rows without cells get no ROW record.
    const auto row_end = std::find_if(row, block_.end(), [&](const Cell& c) { return c.row != row->row; });
    // The end is one past the last cell: cells in columns 2, 5 and 9 give 2 and 10.
    WriteRow(out_, row->row, row->column, static_cast<std::uint16_t>(std::prev(row_end)->column + 1));
    row = row_end;
  }
  for (const Cell& cell : block_) WriteCell(out_, cell);
  block_.clear();
}

// Holds as long as the counts in `sheet` match the cells later added. Record sizes don't depend on
// the values, so zero widths and default margins serve; the number of columns and the page breaks
// do matter and are passed on.
std::size_t SheetBytes(const SheetSummary& sheet, std::size_t columns) {
  SheetSummary without_cells;
  without_cells.page_breaks = sheet.page_breaks;
  const std::size_t empty = BytesOf([&](BiffStream& out) {
    SheetWriter writer(out, std::vector<std::uint16_t>(columns), without_cells, PrintSetup{}, false);
    writer.Finish();
  });
  // Measured by writing all the areas, as each further 1,026 start another record with its own
  // header and count.
  const std::size_t merged = BytesOf([&](BiffStream& out) {
    WriteMergedAreas(out, sheet.merged, [&](std::size_t) {
      for (int i = 0; i < 4; ++i) out.U16(0);
    });
  });
  const std::size_t row = BytesOf([](BiffStream& out) { WriteRow(out, 0, 0, 1); });
  Cell number;
  number.is_number = true;
  const std::size_t label = BytesOf([](BiffStream& out) { WriteCell(out, Cell{}); });
  const std::size_t numeric = BytesOf([&](BiffStream& out) { WriteCell(out, number); });
  // With 4-byte record headers a row takes 20 bytes, a label 14 and a number 18: 10 rows with 30
  // labels and 20 numbers add 200 + 420 + 360 = 980.
  return empty + sheet.rows * row + sheet.labels * label + sheet.numbers * numeric + merged;
}

}  // namespace reporting::detail
