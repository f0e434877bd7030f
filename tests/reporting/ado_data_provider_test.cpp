/*
 * Runs SQL against a real Jet database file, first through the data provider alone and then
 * through a report layout bound to its columns. The fixture creates the layout from the registry
 * and replaces its connection string, after which Run opens the data and returns the printed
 * pages. The failure tests change the source or the connection before Run and expect an exception
 * from it.
 */
#include <gtest/gtest.h>

#include "page_text.h"
#include "reporting/ado_data_provider.h"
#include "reporting/layout_registry.h"
#include "test_layouts.h"

namespace {

const std::string kConnection =
    std::string("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=") + KDL_LANGUAGES_DATABASE;

TEST(AdoDataProvider, GivesColumnNamesAndValuesRowByRow) {
  reporting::AdoDataProvider data;
  // Sorting by name puts French (1036) before German (1031), so the result also shows that the
  // order by clause was followed. English (1033) is filtered out.
  std::unique_ptr<reporting::RowCursor> rows =
      data.Open(kConnection, "select LangID, LangName from Languages where LangID <> 1033 order by LangName");
  ASSERT_EQ(rows->ColumnCount(), 2u);
  EXPECT_EQ(rows->ColumnName(0), "LangID");
  EXPECT_EQ(rows->ColumnName(1), "LangName");
  std::vector<common::Value> values;
  // An opened cursor already stands on its first row, so the values are read before MoveNext. An
  // empty result would be at its end at once.
  for (; !rows->AtEnd(); rows->MoveNext()) {
    values.push_back(rows->ColumnValue(0));
    values.push_back(rows->ColumnValue(1));
  }
  // The identifier has to arrive as an integer, not as text; the number flag in the layout test
  // below looks at the same difference.
  EXPECT_EQ(values, (std::vector<common::Value>{std::int64_t{1036}, "French", std::int64_t{1031}, "German"}));
}

class LayoutOverDatabase : public testing::Test {
 protected:
  void SetUp() override {
    reporting_test::RegisterTestLayouts(registry);
    report = registry.Create("tstLanguages");
    // This has to come before Run, which uses whatever connection the data control holds by then.
    report->DataControl().SetConnectionString(kConnection);
  }
  reporting::LayoutRegistry registry;
  reporting::AdoDataProvider data;
  std::unique_ptr<reporting::Report> report;
};

TEST_F(LayoutOverDatabase, BindsFieldsByColumnNameInAnyLetterCase) {
  const reporting::Pages& pages = report->Run(data);
  EXPECT_EQ(reporting_test::Texts(pages),
            (std::vector<std::string>{"English", "1033", "French", "1036", "German", "1031"}));
  ASSERT_EQ(pages.size(), 1u);
  // Items 0 and 1 are "English" and "1033" of the first row: only the one from the integer column
  // is marked as a number.
  EXPECT_FALSE(pages[0].items[0].is_number);
  EXPECT_TRUE(pages[0].items[1].is_number);
}

TEST_F(LayoutOverDatabase, ARejectedStatementFailsTheRunWithTheEnginesMessage) {
  report->DataControl().SetSource("select LangName from Nowhere");
  try {
    report->Run(data);
    FAIL() << "the run succeeded";
  } catch (const std::exception& e) {
    // The message has to carry the name of the table that does not exist.
    EXPECT_NE(std::string(e.what()).find("Nowhere"), std::string::npos) << e.what();
  }
}

TEST_F(LayoutOverDatabase, AnEmptyResultPrintsNoRows) {
  report->DataControl().SetSource("select LangID, LangName from Languages where LangID = 0");
  const reporting::Pages& pages = report->Run(data);
  // A run without rows still gives one page, with nothing on it.
  ASSERT_EQ(pages.size(), 1u);
  EXPECT_TRUE(pages[0].items.empty());
}

TEST_F(LayoutOverDatabase, AMissingDatabaseFailsTheRun) {
  report->DataControl().SetConnectionString(
      "Provider=Microsoft.Jet.OLEDB.4.0;Data Source=/nonexistent/none.mdb");
  EXPECT_THROW(report->Run(data), std::exception);
}

}  // namespace
