// A band table's rows are 283 or 284 twips apart: wherever the table lands on its page, each of
// its rows keeps a text line and a sheet row of its own, in order.
#include <gtest/gtest.h>

#include <sstream>

#include "export_test_support.h"
#include "reporting/spreadsheet_export.h"
#include "reporting/text_export.h"

namespace {

using namespace export_test;

// The rows of the file block's band table: heading, column titles, eight bands, Total, Chars/Wo.
constexpr std::int32_t kRowTops[] = {0, 283, 567, 850, 1134, 1417, 1701, 1984, 2268, 2551, 2835, 3118};
constexpr std::int32_t kRowHeights[] = {283, 284, 283, 284, 283, 284, 283, 284, 283, 284, 283, 284};
constexpr std::int32_t kColumns[] = {567, 2268, 3402, 4535, 5669};
constexpr int kRows = 12;
constexpr int kLastOffset = 600;

// Row r holds "r<r>" and four numbers r.1 to r.4, the first row lying `offset` twips down.
reporting::Page BandTableAt(std::int32_t offset) {
  std::vector<DraftItem> items;
  for (int r = 0; r < kRows; ++r) {
    DraftItem label = Item("r" + std::to_string(r), kColumns[0], offset + kRowTops[r]);
    label.height = kRowHeights[r];
    items.push_back(label);
    for (int c = 1; c < 5; ++c) {
      DraftItem number = NumberItem(r + c / 10.0, std::to_string(r) + "." + std::to_string(c), kColumns[c],
                                    offset + kRowTops[r]);
      number.height = kRowHeights[r];
      items.push_back(number);
    }
  }
  return PageOf(items);
}

reporting::Pages EveryOffset() {
  reporting::Pages pages;
  for (std::int32_t offset = 0; offset <= kLastOffset; ++offset) pages.push_back(BandTableAt(offset));
  return pages;
}

TEST(RowSeparation, EveryRowIsATextLineOfItsOwnAtEveryOffset) {
  ScratchFolder folder;
  reporting::TextExport text;
  text.ExportFileName(folder / "report.txt");
  text.Export(EveryOffset());
  std::istringstream pages(test_support::ReadFileBytes(folder / "report.txt"));
  std::int32_t offset = 0;
  for (std::string page; std::getline(pages, page, '\f'); ++offset) {
    std::vector<std::string> printed;
    std::istringstream lines(page);
    for (std::string line; std::getline(lines, line);)
      if (!line.empty()) printed.push_back(line);
    ASSERT_EQ(printed.size(), static_cast<std::size_t>(kRows)) << "offset " << offset << ":\n" << page;
    for (int r = 0; r < kRows; ++r) {
      std::istringstream words(printed[static_cast<std::size_t>(r)]);
      std::vector<std::string> row{std::istream_iterator<std::string>(words), {}};
      const std::vector<std::string> expected{"r" + std::to_string(r), std::to_string(r) + ".1",
                                              std::to_string(r) + ".2", std::to_string(r) + ".3",
                                              std::to_string(r) + ".4"};
      ASSERT_EQ(row, expected) << "offset " << offset << ", row " << r;
    }
  }
  EXPECT_EQ(offset, kLastOffset + 1);
}

TEST(RowSeparation, EveryRowIsASheetRowOfItsOwnAtEveryOffset) {
  ScratchFolder folder;
  const reporting::Pages pages = EveryOffset();
  reporting::SpreadsheetExport sheet;
  sheet.ExportFileName(folder / "report.xls");
  sheet.Export(pages);
  const auto book = ReadWithXlrd(folder / "report.xls");
  ASSERT_TRUE(book);
  ASSERT_EQ(book->sheets.size(), 1u);
  // Each page starts below the previous one: its first row is the sheet row after the break.
  std::vector<int> first_rows{0};
  first_rows.insert(first_rows.end(), book->sheets[0].page_breaks.begin(), book->sheets[0].page_breaks.end());
  ASSERT_EQ(first_rows.size(), pages.size());
  for (std::size_t p = 0; p < pages.size(); ++p) {
    const int end = p + 1 < first_rows.size() ? first_rows[p + 1] : book->sheets[0].rows;
    int r = 0;
    for (int row = first_rows[p]; row < end; ++row) {
      const XlsCell* label = book->At(0, row, 0);
      if (!label) continue;
      ASSERT_LT(r, kRows) << "offset " << p;
      ASSERT_EQ(label->text, "r" + std::to_string(r)) << "offset " << p << ", sheet row " << row;
      for (int c = 1; c < 5; ++c) {
        const XlsCell* number = book->At(0, row, c);
        ASSERT_TRUE(number && number->is_number) << "offset " << p << ", row " << r << ", column " << c;
        ASSERT_EQ(number->number, r + c / 10.0);
      }
      ++r;
    }
    ASSERT_EQ(r, kRows) << "offset " << p;
  }
}

}  // namespace
