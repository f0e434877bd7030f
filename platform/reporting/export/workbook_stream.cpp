#include "workbook_stream.h"

#include <algorithm>

namespace reporting::detail {
namespace {

constexpr std::uint16_t kBofGlobals = 0x0005;
constexpr std::uint16_t kBofWorksheet = 0x0010;
constexpr std::uint16_t kDefaultCellXf = 15;
constexpr std::uint16_t kFirstReportFont = 5;  // font index 4 does not exist
constexpr std::uint16_t kRowsPerBlock = 32;

void WriteBof(BiffStream& out, std::uint16_t substream) {
  out.Begin(biff::kBof);
  out.U16(0x0600);  // BIFF8
  out.U16(substream);
  out.U16(0x0DBB);  // build
  out.U16(0x07CC);  // year
  out.U32(0);       // file history
  out.U32(0x0006);  // lowest version that can read the file
  out.End();
}

void WriteEof(BiffStream& out) {
  out.Begin(biff::kEof);
  out.End();
}

void WriteWindow1(BiffStream& out) {
  out.Begin(biff::kWindow1);
  out.U16(0);      // left
  out.U16(0);      // top
  out.U16(15000);  // width, twips
  out.U16(9000);   // height
  out.U16(0x0038);  // horizontal and vertical scroll bars, sheet tabs
  out.U16(0);      // active sheet
  out.U16(0);      // first visible tab
  out.U16(1);      // selected sheets
  out.U16(600);    // tab bar width ratio
  out.End();
}

void WriteFont(BiffStream& out, const CellFont& font) {
  std::uint16_t flags = 0;
  if (font.bold) flags |= 0x0001;  // kept in step with the weight, some readers look only here
  if (font.italic) flags |= 0x0002;
  if (font.underline) flags |= 0x0004;
  if (font.strikethrough) flags |= 0x0008;
  out.Begin(biff::kFont);
  out.U16(font.height);
  out.U16(flags);
  out.U16(0x7FFF);  // automatic colour
  out.U16(font.bold ? 700 : 400);
  out.U16(0);  // no super- or subscript
  out.U8(font.underline ? 1 : 0);
  out.U8(0);  // family
  out.U8(font.charset);
  out.U8(0);
  out.ShortString(font.name);
  out.End();
}

void WriteXf(BiffStream& out, std::uint16_t font, bool style, std::uint8_t used_attributes) {
  out.Begin(biff::kXf);
  out.U16(font);
  out.U16(0);                          // number format "General"
  out.U16(style ? 0xFFF5 : 0x0001);    // locked; a style XF has no parent, a cell XF style 0
  out.U8(0x20);                        // general horizontal, bottom vertical alignment
  out.U8(0);                           // no rotation
  out.U8(0);                           // no indent
  out.U8(used_attributes);
  out.U32(0);                          // no borders
  out.U32(0);
  out.U16(0x20C0);                     // automatic pattern colours
  out.End();
}

void WriteFormats(BiffStream& out, const Workbook& book) {
  const std::u16string arial = u"Arial";
  WriteFont(out, {arial, 200, false});
  WriteFont(out, {arial, 200, true});
  WriteFont(out, {arial, 200, false, true});
  WriteFont(out, {arial, 200, true, true});
  for (const CellFont& font : book.fonts) WriteFont(out, font);

  WriteXf(out, 0, true, 0x00);
  for (std::uint16_t i = 1; i < kDefaultCellXf; ++i) WriteXf(out, i <= 2 ? 1 : i <= 4 ? 2 : 0, true, 0xF4);
  WriteXf(out, 0, false, 0x00);
  for (std::size_t i = 0; i < book.fonts.size(); ++i) {
    WriteXf(out, static_cast<std::uint16_t>(kFirstReportFont + i), false, 0x08);  // own font
  }

  out.Begin(biff::kStyle);
  out.U16(0x8000);  // built-in style on XF 0
  out.U8(0);        // "Normal"
  out.U8(0xFF);
  out.End();
}

// Returns where each BOUNDSHEET keeps its sheet's offset, to be filled in once it is known.
std::vector<std::size_t> WriteBoundSheets(BiffStream& out, std::size_t sheets) {
  std::vector<std::size_t> offsets;
  for (std::size_t i = 0; i < sheets; ++i) {
    out.Begin(biff::kBoundSheet);
    offsets.push_back(out.Position());
    out.U32(0);
    out.U16(0);  // visible worksheet
    const std::string name = "Sheet" + std::to_string(i + 1);
    out.ShortString(std::u16string(name.begin(), name.end()));
    out.End();
  }
  return offsets;
}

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

void WriteDimensions(BiffStream& out, const Sheet& sheet) {
  std::uint32_t first_row = 0, last_row = 0;
  std::uint16_t first_column = 0, last_column = 0;
  if (!sheet.cells.empty()) {
    first_row = sheet.cells.front().row;
    last_row = sheet.cells.back().row + 1;
    first_column = last_column = sheet.cells.front().column;
    for (const Cell& cell : sheet.cells) {
      first_column = std::min(first_column, cell.column);
      last_column = std::max(last_column, cell.column);
    }
    ++last_column;
  }
  out.Begin(biff::kDimensions);
  out.U32(first_row);
  out.U32(last_row);
  out.U16(first_column);
  out.U16(last_column);
  out.U16(0);
  out.End();
}

void WriteRow(BiffStream& out, std::uint32_t row, std::uint16_t first_column, std::uint16_t end_column) {
  out.Begin(biff::kRow);
  out.U16(static_cast<std::uint16_t>(row));
  out.U16(first_column);
  out.U16(end_column);
  out.U16(255);     // default height, twips
  out.U16(0);
  out.U16(0);
  out.U16(0x0100);  // no outline, height in step with the font
  out.U16(kDefaultCellXf);
  out.End();
}

void WriteCell(BiffStream& out, const Cell& cell) {
  out.Begin(cell.is_number ? biff::kNumber : biff::kLabelSst);
  out.U16(static_cast<std::uint16_t>(cell.row));
  out.U16(cell.column);
  out.U16(static_cast<std::uint16_t>(kFirstCellXf + cell.font));
  if (cell.is_number) {
    out.F64(cell.number);
  } else {
    out.U32(cell.string);
  }
  out.End();
}

// Rows come in blocks of 32: the ROW records of the block, then its cells.
void WriteCells(BiffStream& out, const std::vector<Cell>& cells) {
  auto block = cells.begin();
  while (block != cells.end()) {
    const std::uint32_t block_end_row = (block->row / kRowsPerBlock + 1) * kRowsPerBlock;
    const auto block_end = std::find_if(block, cells.end(), [&](const Cell& c) { return c.row >= block_end_row; });
    for (auto row = block; row != block_end;) {
      const auto row_end = std::find_if(row, block_end, [&](const Cell& c) { return c.row != row->row; });
      WriteRow(out, row->row, row->column, static_cast<std::uint16_t>(std::prev(row_end)->column + 1));
      row = row_end;
    }
    for (auto cell = block; cell != block_end; ++cell) WriteCell(out, *cell);
    block = block_end;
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

void WriteSheet(BiffStream& out, const Workbook& book, std::size_t index) {
  const Sheet& sheet = book.sheets[index];
  WriteBof(out, kBofWorksheet);
  WriteColumns(out, book.column_widths);
  WriteDimensions(out, sheet);
  WriteCells(out, sheet.cells);
  WriteWindow2(out, index == 0);
  WriteEof(out);
}

std::size_t SheetSize(const Workbook& book, std::size_t index) {
  std::size_t size = 0;
  BiffStream counter([&](std::span<const std::uint8_t> bytes) { size += bytes.size(); });
  WriteSheet(counter, book, index);
  counter.Flush();
  return size;
}

}  // namespace

// The globals stay in memory until the sheets' offsets are known; the sheets, by far the
// larger part, go to the sink as they are written.
void WriteWorkbookStream(const Workbook& book, const BiffStream::Sink& sink) {
  BiffStream globals;
  WriteBof(globals, kBofGlobals);
  globals.Begin(biff::kCodePage);
  globals.U16(1200);  // UTF-16
  globals.End();
  WriteWindow1(globals);
  WriteFormats(globals, book);
  const std::vector<std::size_t> sheet_offsets = WriteBoundSheets(globals, book.sheets.size());
  book.strings.Write(globals);
  WriteEof(globals);

  std::size_t offset = globals.Position();
  for (std::size_t i = 0; i < book.sheets.size(); ++i) {
    globals.PatchU32(sheet_offsets[i], static_cast<std::uint32_t>(offset));
    offset += SheetSize(book, i);
  }
  sink(globals.Bytes());

  BiffStream out(sink);
  for (std::size_t i = 0; i < book.sheets.size(); ++i) WriteSheet(out, book, i);
  if (offset < kMinWorkbookStream) out.PadTo(kMinWorkbookStream - globals.Position());
  out.Flush();
}

}  // namespace reporting::detail
