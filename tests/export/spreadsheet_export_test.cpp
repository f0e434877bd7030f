/*
 * Exports small made-up reports as spreadsheets and checks what a spreadsheet reader finds in the
 * file: cells, fonts, merged areas, column widths and the split into sheets. Draft items become
 * pages, ExportAndRead writes the pages and returns the book as read back, and the tests look
 * cells up by sheet, row and column, counted from 0. The exporter is judged by its file alone. The
 * format's limits of 256 columns and 65,536 rows to a sheet shape the larger cases.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <variant>

#include "common/utf.h"
#include "case_name.h"
#include "export_test_support.h"
#include "reporting/spreadsheet_export.h"

namespace {

using namespace export_test;
using reporting::Pages;

// The book is built before the locals are destroyed, so the file is read while its folder is still
// in use. The exporter is alive then too: Export itself must have finished the file, with nothing
// left to the destructor.
std::optional<XlsBook> ExportAndRead(const Pages& pages) {
  ScratchFolder folder;
  reporting::SpreadsheetExport sheet;
  sheet.ExportFileName(folder / "report.xls");
  sheet.Export(pages);
  return ReadWithXlrd(folder / "report.xls");
}

// The alternative held by value decides which kind of cell is wanted: "1033" asks for a text cell,
// 1033.0 for a number cell. A cell not marked bold must have normal weight.
struct ExpectedCell {
  int row;
  int column;
  std::variant<std::string, double> value;
  bool bold = false;
};

// Checks the listed cells alone. A surplus cell goes unnoticed here, so tests that must rule one
// out also compare the number of cells in the book.
void ExpectCells(const XlsBook& book, int sheet, const std::vector<ExpectedCell>& expected) {
  for (const ExpectedCell& e : expected) {
    const XlsCell* cell = book.At(sheet, e.row, e.column);
    if (cell == nullptr) {
      ADD_FAILURE() << "no cell at row " << e.row << ", column " << e.column;
      continue;
    }
    SCOPED_TRACE("row " + std::to_string(e.row) + ", column " + std::to_string(e.column));
    if (const auto* text = std::get_if<std::string>(&e.value)) {
      EXPECT_FALSE(cell->is_number);
      EXPECT_EQ(cell->text, *text);
    } else {
      EXPECT_TRUE(cell->is_number);
      EXPECT_EQ(cell->number, std::get<double>(e.value));
    }
    EXPECT_EQ(cell->bold, e.bold);
    EXPECT_EQ(cell->weight, e.bold ? 700 : 400);
  }
}

TEST(SpreadsheetExport, BandTableCellsAreInTheirRowsAndColumns) {
  const auto book = ExportAndRead({BandTablePage()});
  ASSERT_TRUE(book);
  ASSERT_EQ(book->sheets.size(), 1u);
  EXPECT_EQ(book->sheets[0].name, "Sheet1");
  const std::vector<ExpectedCell> expected = {
      {0, 0, "Analysis Report", true},
      {2, 1, "Segments", true}, {2, 2, "Words", true}, {2, 3, "Percent", true}, {2, 4, "Placeables", true},
      {3, 0, "100%"}, {3, 1, 120.0}, {3, 2, 1500.0}, {3, 3, 45.5}, {3, 4, 3.0},
      {4, 0, "95% - 99%"}, {4, 1, 30.0}, {4, 2, 400.0}, {4, 3, 12.13}, {4, 4, 0.0},
      {5, 0, "No match"}, {5, 1, 7.0}, {5, 2, 1397.0}, {5, 3, 42.37}, {5, 4, 12.0},
      {6, 0, "Total", true}, {6, 1, 157.0, true}, {6, 2, 3297.0, true}, {6, 3, 100.0, true}, {6, 4, 15.0, true}};
  ExpectCells(*book, 0, expected);
  // 25 cells are listed: the heading, four titles and four rows of five. Equal counts show that
  // empty places, such as row 2, column 0, get no cell.
  EXPECT_EQ(book->cells.size(), expected.size());
  const XlsCell* regular = book->At(0, 3, 0);
  const XlsCell* bold = book->At(0, 0, 0);
  ASSERT_TRUE(regular && bold);
  EXPECT_EQ(regular->font, "Arial");
  // Font heights are in twentieths of a point: 160 is 8 points, and the 170 of the bold font is
  // 8.5.
  EXPECT_EQ(regular->height, 160);
  EXPECT_EQ(regular->charset, 1);
  EXPECT_EQ(bold->height, 170);
  EXPECT_EQ(bold->charset, 0);
}

TEST(SpreadsheetExport, ReportFontsGoIntoTheWorkbook) {
  reporting::Font gothic;
  gothic.name = "ＭＳ ゴシック";
  gothic.size = 9;
  gothic.bold = true;
  gothic.charset = 128;
  reporting::Font times;
  times.name = "Times New Roman";
  times.size = 11.5f;
  times.italic = true;
  const auto book = ExportAndRead({PageOf({Item("見出し", 0, 0, false, gothic), Item("body", 0, RowTop(1), false, times)})});
  ASSERT_TRUE(book);
  const XlsCell* heading = book->At(0, 0, 0);
  const XlsCell* body = book->At(0, 1, 0);
  ASSERT_TRUE(heading && body);
  EXPECT_EQ(heading->font, "ＭＳ ゴシック");
  EXPECT_EQ(heading->height, 180);
  EXPECT_TRUE(heading->bold);
  EXPECT_EQ(heading->charset, 128);
  EXPECT_EQ(body->font, "Times New Roman");
  EXPECT_EQ(body->height, 230);
  EXPECT_TRUE(body->italic);
  EXPECT_FALSE(body->bold);
}

// A number item carries its value and its printed text separately, and the cell must take the
// value: reading 6.27940470475276 back from the text would lose the last digits of
// 6.2794047047527591.
TEST(SpreadsheetExport, ANumberIsOneCellHoldingItsValue) {
  // The value itself, not the fifteen digits its text shows; a text that reads as a number stays
  // a text.
  const std::vector<std::pair<DraftItem, std::variant<std::string, double>>> cases = {
      {NumberItem(6.2794047047527591, "6.27940470475276", 0, 0), 6.2794047047527591},
      {NumberItem(15.861737878060512, "15.8617378780605", 0, 0), 15.861737878060512},
      {NumberItem(1e20, "1E+20", 0, 0), 1e20},
      {NumberItem(-3, "-3", 0, 0), -3.0},
      {Item("1033", 0, 0, false), "1033"},
      {Item("12.5%", 0, 0, false), "12.5%"},
  };
  std::vector<DraftItem> items;
  std::vector<ExpectedCell> expected;
  for (std::size_t i = 0; i < cases.size(); ++i) {
    items.push_back(cases[i].first);
    items.back().top += RowTop(static_cast<int>(i));
    expected.push_back({static_cast<int>(i), 0, cases[i].second});
  }
  const auto book = ExportAndRead({PageOf(items)});
  ASSERT_TRUE(book);
  ExpectCells(*book, 0, expected);
  EXPECT_EQ(book->cells.size(), cases.size());
}

// An item with continues set goes on with the text of the item before it. The three lines become
// one cell in row 0, yet "after" stays in row 3, because the lines keep the rows they were printed
// on.
TEST(SpreadsheetExport, ATextOfSeveralLinesIsOneCellWithItsLineBreaks) {
  DraftItem first = Item("Analysis data is incomplete.", 0, 0);
  DraftItem second = Item("Unable to calculate", 0, RowTop(1));
  second.continues = true;
  DraftItem third = Item("total results.", 0, RowTop(2));
  third.continues = true;
  const auto book = ExportAndRead({PageOf({first, second, third, Item("after", 0, RowTop(3))})});
  ASSERT_TRUE(book);
  ExpectCells(*book, 0, {{0, 0, "Analysis data is incomplete.\nUnable to calculate\ntotal results."}, {3, 0, "after"}});
  EXPECT_EQ(book->cells.size(), 2u);
  EXPECT_TRUE(book->At(0, 0, 0)->wraps);
  EXPECT_FALSE(book->At(0, 3, 0)->wraps);
  // Shown over the rows of its lines, as it printed.
  EXPECT_EQ(book->sheets[0].merged, (std::vector<XlsSheet::Area>{{0, 3, 0, 1}}));
}

// The x in row 3 is clear of the text and is there to make the column at 1200. The y is what stops
// the area, since 3000 twips would otherwise reach into its column.
TEST(SpreadsheetExport, ATextOfSeveralLinesSpreadsOnlyWhereNoOtherCellIs) {
  // Two lines 3000 twips wide over the columns at 0, 1200 and 2400; the third column holds a
  // cell on the second line, so the area stops before it.
  DraftItem first = Item("Path for HTML INI file: C:\\Program Files", 0, 0);
  first.width = 3000;
  DraftItem second = Item("\\Translation Memory\\html.ini", 0, RowTop(1));
  second.width = 3000;
  second.continues = true;
  const auto book = ExportAndRead({PageOf({first, second, Item("x", 1200, RowTop(3)), Item("y", 2400, RowTop(1))})});
  ASSERT_TRUE(book);
  // The ends of an area are exclusive: {0, 2, 0, 2} means rows 0 and 1 by columns 0 and 1.
  EXPECT_EQ(book->sheets[0].merged, (std::vector<XlsSheet::Area>{{0, 2, 0, 2}}));
}

// The first page reaches down to its row 2 and so takes three sheet rows. The second begins at row
// 3, and its text one row further down lands in row 4, with the carriage return turned into a line
// feed.
TEST(SpreadsheetExport, PagesContinueBelowEachOther) {
  const auto book = ExportAndRead({PageOf({Item("a", 0, 0), Item("b", 1200, RowTop(2))}),
                                   PageOf({Item("c", 0, 0), Item("d\re", 1200, RowTop(1))})});
  ASSERT_TRUE(book);
  ExpectCells(*book, 0, {{0, 0, "a"}, {2, 1, "b"}, {3, 0, "c"}, {4, 1, "d\ne"}});
  EXPECT_EQ(book->cells.size(), 4u);
}

TEST(SpreadsheetExport, ItemsInOneCellShareIt) {
  const auto book = ExportAndRead({PageOf({Item("one", 0, 0), Item("two", 50, 0),
                                           Item("1", 0, RowTop(1), true), Item("2", 0, RowTop(1), true)})});
  ASSERT_TRUE(book);
  // Items 50 twips apart fall into one column, and their texts are joined by a blank. A cell
  // cannot hold two numbers, so 1 and 2 become the text "1 2".
  ExpectCells(*book, 0, {{0, 0, "one two"}, {1, 0, "1 2"}});
}

// Controls starting in more raster columns than a sheet has: those from the last column on share
// it, and two of them in one row share a cell, whose text is the shared string, not its parts.
// Neither page alone has too many columns.
TEST(SpreadsheetExport, ColumnsBeyondTheSheetShareItsLastColumn) {
  // A raster column is 120 twips, so the pages start controls in columns 0 to 199 and 200 to 299.
  // The row is column % 40, which puts c255 and c295 both in row 15 of the second page, and that
  // page starts at sheet row 40.
  std::vector<DraftItem> left_part, right_part;
  for (int column = 0; column < 200; ++column)
    left_part.push_back(Item("c" + std::to_string(column), column * 120, RowTop(column % 40)));
  for (int column = 200; column < 300; ++column)
    right_part.push_back(Item("c" + std::to_string(column), column * 120, RowTop(column % 40)));
  right_part.push_back(Item("far", 290 * 120, RowTop(45)));
  right_part.push_back(Item("farther", 295 * 120, RowTop(45)));
  right_part.push_back(Item("7", 299 * 120, RowTop(46), true));
  const auto book = ExportAndRead({PageOf(left_part), PageOf(right_part)});
  ASSERT_TRUE(book);
  ExpectCells(*book, 0, {{0, 0, "c0"}, {40 + 14, 254, "c254"}, {40 + 15, 255, "c255 c295"},
                         {40 + 45, 255, "far farther"}, {40 + 46, 255, 7.0}});
  EXPECT_EQ(book->sheets[0].columns, 256);
  for (const auto& [place, cell] : book->cells) {
    EXPECT_NE(cell.text, "far");
    EXPECT_NE(cell.text, "c295");
  }
}

TEST(SpreadsheetExport, ColumnWidthsFollowThePositions) {
  DraftItem last = Item("last", 6000, 0);
  last.width = 3000;
  const auto book = ExportAndRead({PageOf({Item("a", 0, 0), Item("1234567890123", 1200, RowTop(1), true),
                                           Item("b", 1440, 0), last})});
  ASSERT_TRUE(book);
  // A spreadsheet program draws a width of w characters as 7 w + 5 pixels of 15 twips. Every
  // column spans to the next one's left edge, a number's too, so that each cell stands where
  // its control printed; the last spans its widest cell.
  const auto drawn_twips = [&](int column) { return (book->column_widths.at({0, column}) / 256.0 * 7 + 5) * 15; };
  // 1200 twips are 80 pixels: (80 - 5) / 7 is about 10.71 characters, stored as about 2743 in
  // units of 1/256. The tolerance of 15 twips is one pixel.
  EXPECT_NEAR(drawn_twips(0), 1200, 15);
  EXPECT_NEAR(drawn_twips(1), 1440 - 1200, 15);
  EXPECT_NEAR(drawn_twips(2), 6000 - 1440, 15);
  EXPECT_NEAR(drawn_twips(3), 3000, 15);
}

// The fill constructor of u16string repeats a single code unit, but a surrogate pair has two,
// hence the loop.
std::u16string Repeat(std::u16string_view text, std::size_t times) {
  std::u16string out;
  for (std::size_t i = 0; i < times; ++i) out += text;
  return out;
}

// The limit of 32,767 counts UTF-16 units, not bytes, and the mark takes one of them. In the last
// case c and 16,382 pairs make 32,765 units; one more would be half a pair, so the result is
// 32,766 units long, mark included.
TEST(SpreadsheetExport, LongTextsAreCutWithAVisibleMark) {
  const std::u16string ellipsis = u"\u2026";
  struct Case {
    std::string text;
    std::u16string expected;
  };
  const std::vector<Case> cases = {
      {std::string(32767, 'a'), std::u16string(32767, u'a')},
      {std::string(40000, 'b'), std::u16string(32766, u'b') + ellipsis},
      {common::Utf16ToUtf8(std::u16string(33000, u'日')), std::u16string(32766, u'日') + ellipsis},
      // The cut never separates the halves of a surrogate pair.
      {"c" + common::Utf16ToUtf8(Repeat(u"\U00020BB7", 20000)), u"c" + Repeat(u"\U00020BB7", 16382) + ellipsis},
  };
  std::vector<DraftItem> items;
  for (std::size_t i = 0; i < cases.size(); ++i) items.push_back(Item(cases[i].text, 0, RowTop(static_cast<int>(i))));
  const auto book = ExportAndRead({PageOf(items)});
  ASSERT_TRUE(book);
  for (std::size_t i = 0; i < cases.size(); ++i) {
    const XlsCell* cell = book->At(0, static_cast<int>(i), 0);
    ASSERT_TRUE(cell) << "row " << i;
    EXPECT_TRUE(common::Utf8ToUtf16(cell->text) == cases[i].expected) << "row " << i;
  }
}

TEST(SpreadsheetExport, JapaneseAndAccentedTextReadBackExactly) {
  const std::vector<std::string> texts = {"Ñandú, façade, Übergröße, œuvre", "プロジェクトの分析レポート",
                                          "𠮷野家 and ｶﾀｶﾅ", "Ελληνικά – “quoted”", "Français: 95% - 99%"};
  std::vector<DraftItem> items;
  for (std::size_t i = 0; i < texts.size(); ++i) items.push_back(Item(texts[i], 0, RowTop(static_cast<int>(i))));
  const auto book = ExportAndRead({PageOf(items)});
  ASSERT_TRUE(book);
  for (std::size_t i = 0; i < texts.size(); ++i) {
    const XlsCell* cell = book->At(0, static_cast<int>(i), 0);
    ASSERT_TRUE(cell) << texts[i];
    EXPECT_EQ(cell->text, texts[i]);
  }
}

// Pages of `per_page` rows, as a long report comes from the layout engine.
Pages RowsOnPages(int rows, const std::function<std::vector<DraftItem>(int row, std::int32_t top)>& row_items,
                  int per_page = 50) {
  Pages pages;
  for (int row = 0; row < rows; ++row) {
    // Row 0 meets the condition too, so a page exists before pages.back() is first used; with no
    // rows the list stays empty. The callback gets the row within the report but the top within
    // the page.
    if (row % per_page == 0) pages.emplace_back();
    for (DraftItem& item : row_items(row, RowTop(row % per_page))) AddItem(pages.back(), std::move(item));
  }
  return pages;
}

// The number keeps the texts distinct, the prefix switches between one-byte and two-byte
// characters, and i % 37 varies the length: 5 gives "Übersetzung 5xxxxx".
std::string DistinctText(int i) {
  static const char* kinds[] = {"component ", "Übersetzung ", "ファイル ", "file with a longer name number "};
  return kinds[i % 4] + std::to_string(i) + std::string(static_cast<std::size_t>(i % 37), 'x');
}

// The texts exceed the 8,224 bytes of one record many times over, so the table has to go on in
// further records.
TEST(SpreadsheetExport, SharedStringTableOfThousandsOfStringsReadsBack) {
  constexpr int kStrings = 6000;
  const auto book = ExportAndRead(RowsOnPages(kStrings, [](int row, std::int32_t top) {
    return std::vector<DraftItem>{Item(DistinctText(row), 0, top)};
  }));
  ASSERT_TRUE(book);
  for (int row = 0; row < kStrings; ++row) {
    const XlsCell* cell = book->At(0, row, 0);
    ASSERT_TRUE(cell) << "row " << row;
    ASSERT_EQ(cell->text, DistinctText(row)) << "row " << row;
  }
}

struct SheetSplit {
  const char* what;
  int rows;
  int per_page;
  std::vector<int> sheet_rows;  // each a whole number of pages
};

void PrintTo(const SheetSplit& c, std::ostream* out) { *out << c.what; }

class SheetSplits : public testing::TestWithParam<SheetSplit> {};

// A sheet holds whole report pages: at most 65,536 rows and at most 1,027 pages (1,026 page
// breaks); every row is on one sheet, each sheet breaking where each page ends.
TEST_P(SheetSplits, AtAPageBoundaryWithEveryRowKept) {
  const SheetSplit& c = GetParam();
  const auto book = ExportAndRead(RowsOnPages(c.rows, [](int row, std::int32_t top) {
    return std::vector<DraftItem>{Item("row " + std::to_string(row), 0, top),
                                    Item(std::to_string(row), 2400, top, true)};
  }, c.per_page));
  ASSERT_TRUE(book);
  ASSERT_EQ(book->sheets.size(), c.sheet_rows.size());
  EXPECT_EQ(book->cells.size(), 2u * static_cast<std::size_t>(c.rows));
  // The report row at which the current sheet starts. Labels carry report rows, so a row lost or
  // repeated at a sheet boundary shows up in the rows after it.
  int first = 0;
  for (std::size_t s = 0; s < c.sheet_rows.size(); ++s) {
    const int sheet = static_cast<int>(s);
    EXPECT_EQ(book->sheets[s].name, "Sheet" + std::to_string(s + 1));
    EXPECT_EQ(book->sheets[s].rows, c.sheet_rows[s]);
    std::vector<int> breaks;
    // Breaks lie between pages, not after the last one: 120 rows in pages of 50 give 50 and 100,
    // and 1,027 one-row pages give 1,026 breaks.
    for (int row = c.per_page; row < c.sheet_rows[s]; row += c.per_page) breaks.push_back(row);
    EXPECT_EQ(book->sheets[s].page_breaks, breaks) << "sheet " << s;
    for (int row = 0; row < c.sheet_rows[s]; ++row) {
      const XlsCell* label = book->At(sheet, row, 0);
      const XlsCell* number = book->At(sheet, row, 1);
      ASSERT_TRUE(label && number) << "sheet " << s << " row " << row;
      ASSERT_EQ(label->text, "row " + std::to_string(first + row));
      ASSERT_EQ(number->number, first + row);
    }
    first += c.sheet_rows[s];
  }
}

// 70,000 rows in pages of 50 are 1,400 pages. The first 1,027 take 51,350 rows, well below the row
// limit, so there the page limit makes the split; the other 373 pages hold the remaining 18,650
// rows.
INSTANTIATE_TEST_SUITE_P(
    Cases, SheetSplits,
    testing::Values(SheetSplit{"one sheet", 120, 50, {120}},
                    // 655 pages of 100 rows fill 65,500 rows; the next page does not fit.
                    SheetSplit{"pages that would cross the last row", 66000, 100, {65500, 500}},
                    SheetSplit{"more pages than page breaks", 70000, 50, {51350, 18650}},
                    // More sheets than are written at once: each writer writes several, in turn.
                    SheetSplit{"more sheets than are written at once", 9 * 1027 + 5, 1,
                               {1027, 1027, 1027, 1027, 1027, 1027, 1027, 1027, 1027, 5}}),
    [](const auto& info) { return reporting_test::CaseName(info.param.what); });

}  // namespace
