#include <gtest/gtest.h>

#include "memory_tables.h"
#include "page_text.h"
#include "reporting/layout_registry.h"
#include "reporting/memory_data_provider.h"
#include "test_layouts.h"

namespace {

using reporting::MemoryDataProvider;
using reporting::MemoryTable;
using reporting_test::Lines;

class Pagination : public testing::Test {
 protected:
  void SetUp() override { reporting_test::RegisterTestLayouts(registry); }
  const reporting::Pages& Run(const std::string& layout, int lines) {
    data.AddTable("select Line from Lines", Lines(lines));
    data.AddTable("select One", MemoryTable{{"One"}, {{std::int64_t{1}}}});
    report = registry.Create(layout);
    return report->Run(data);
  }
  reporting::LayoutRegistry registry;
  MemoryDataProvider data;
  std::unique_ptr<reporting::Report> report;
};

TEST_F(Pagination, ALongReportFillsPagesWithTheMainLayoutsFrame) {
  // tstLines: margins 1000 1200 1100 1300, page header 500, footer 400, bands of 285:
  // a body of 15840 - 1200 - 1300 - 500 - 400 = 12440 twips holds 43 bands.
  const reporting::Pages& pages = Run("tstLines", 100);
  ASSERT_EQ(pages.size(), 3u);
  const int first_line[] = {0, 43, 86};
  for (std::size_t p = 0; p < pages.size(); ++p) {
    const reporting::Page& page = pages[p];
    EXPECT_EQ(page.width, 12240);
    EXPECT_EQ(page.height, 15840);
    EXPECT_EQ(page.margin_left, 1000);
    EXPECT_EQ(page.margin_top, 1200);
    EXPECT_EQ(page.margin_right, 1100);
    EXPECT_EQ(page.margin_bottom, 1300);
    ASSERT_FALSE(page.items.empty());
    EXPECT_EQ(page.Text(page.items.front()), "L" + std::to_string(first_line[p]));
    EXPECT_EQ(page.items.front().top, 1200 + 500);
    EXPECT_EQ(page.items.front().left, 1000 + 567);
  }
  EXPECT_EQ(pages[2].items.size(), 14u);
}

TEST_F(Pagination, ABandThatDoesNotFitStartsANewPage) {
  // Bands of 850 with lines at 0 and 567; 14 fit in a body of 12240. The 15th band's first
  // line would still fit on the first page, its second would not.
  const reporting::Pages& pages = Run("tstPair", 15);
  ASSERT_EQ(pages.size(), 2u);
  EXPECT_EQ(pages[0].items.size(), 28u);
  ASSERT_EQ(pages[1].items.size(), 2u);
  EXPECT_EQ(pages[1].Text(pages[1].items[0]), "L14");
  EXPECT_EQ(pages[1].items[0].top, 1800);
  EXPECT_EQ(pages[1].items[1].top, 1800 + 567);
}

TEST_F(Pagination, ABandTallerThanAPageSplitsBetweenItsRows) {
  // One band holding a child of 100 lines of 285: far taller than a page body of 12240.
  const reporting::Pages& pages = Run("tstGrowth", 100);
  ASSERT_EQ(pages.size(), 3u);
  int next_line = 0;
  for (const reporting::Page& page : pages) {
    for (const reporting::PrintedItem& item : page.items) {
      const std::string_view text = page.Text(item);
      EXPECT_GE(item.top, 1440 + 360) << text;
      EXPECT_LE(item.top + item.height, 15840 - 1440 - 360) << text;
      if (text[0] == 'L') {
        EXPECT_EQ(text, "L" + std::to_string(next_line++));
      }
    }
  }
  EXPECT_EQ(next_line, 100);
  EXPECT_EQ(reporting_test::FindItem(pages, "below").page, 2u);
  // The second page starts with the first line that did not fit: 283 + 285 k + 283 > 12240.
  EXPECT_EQ(pages[1].Text(pages[1].items.front()), "L41");
  EXPECT_EQ(pages[1].items.front().top, 1800);
}

}  // namespace
