/*
 * Runs small registered layouts against in-memory tables and compares three traces of each run:
 * the handler calls in the journal, the statements the data provider recorded, and the texts on
 * the printed pages. The LayoutRun fixture supplies the registry and the tables; a test creates a
 * report by name, runs it and reads the traces back. TheJournal is shared by layouts and tests:
 * its switches must be set before Run, and as whole call lists are compared, it has to be empty
 * when a test starts. RunFailure reuses the fixture for runs that must end in an exception.
 */
#include <gtest/gtest.h>

#include "case_name.h"

#include "memory_tables.h"
#include "page_text.h"
#include "reporting/layout_registry.h"
#include "reporting/memory_data_provider.h"
#include "test_layouts.h"

namespace {

using reporting::MemoryDataProvider;
using reporting::MemoryTable;
using reporting::Report;
using reporting_test::FindItem;
using reporting_test::OneColumn;
using reporting_test::TheJournal;
using Strings = std::vector<std::string>;

class LayoutRun : public testing::Test {
 protected:
  void SetUp() override {
    reporting_test::RegisterTestLayouts(registry);
    data.AddTable("select Key from Roots", OneColumn("Key", {"A", "B"}));
    data.AddTable("select Name from Middles", OneColumn("Name", {"m1"}));
    data.AddTable("select Item from Leaves where Key=A", OneColumn("Item", {"a1", "a2"}));
    data.AddTable("select Item from Leaves where Key=B", OneColumn("Item", {"b1"}));
    // The leaf's stored statement. Its value "stored" can print only when no parent row has
    // written a filtered statement, so it tells the two cases apart.
    data.AddTable("select Item from Leaves", OneColumn("Item", {"stored"}));
    data.AddTable("select count for A", OneColumn("ItemCount", {std::int64_t{2}}));
    // Key B has one leaf row but a count of 5, so "Count: 5" can come only from this query and not
    // from counting printed rows.
    data.AddTable("select count for B", OneColumn("ItemCount", {std::int64_t{5}}));
  }
  // Keeps the order in which the provider recorded the statements, and drops their connection
  // strings.
  Strings Statements() const {
    Strings sql;
    for (const auto& s : data.Statements()) sql.push_back(s.sql);
    return sql;
  }

  reporting::LayoutRegistry registry;
  MemoryDataProvider data;
};

TEST_F(LayoutRun, HandlersOfAThreeDeepTreeRunInOrderWithChildrenPerPrint) {
  std::unique_ptr<Report> root = registry.Create("tstRoot");
  root->Run(data);
  // The count layout writes nothing to the journal; its place after the leaf shows only in the
  // statements below, one for the root and three for each of the two keys.
  EXPECT_EQ(TheJournal().calls,
            (Strings{"root.start", "root.header",
                     "root.detail A", "middle.start key=A", "middle.detail m1", "leaf.start",
                     "leaf.detail a1", "leaf.detail a2", "leaf.end", "middle.end",
                     "root.detail B", "middle.start key=B", "middle.detail m1", "leaf.start",
                     "leaf.detail b1", "leaf.end", "middle.end",
                     "root.end"}));
  // The upper child (listed last) runs before the lower one (listed first) on every row;
  // the middle layout runs its stored statement, its leaf the one the middle row wrote.
  EXPECT_EQ(Statements(), (Strings{"select Key from Roots", "select Name from Middles",
                                   "select Item from Leaves where Key=A", "select count for A",
                                   "select Name from Middles", "select Item from Leaves where Key=B",
                                   "select count for B"}));
  // "set on A" prints under B as well, because a property set on one row stays set on the next.
  EXPECT_EQ(reporting_test::Texts(root->Pages()),
            (Strings{"Root header", "A", "set on A", "m1", "a1", "a2", "Count: 2",
                     "B", "set on A", "m1", "b1", "Count: 5", "Root footer"}));
}

TEST_F(LayoutRun, EveryStartGetsTheConnectionStringItsDataControlHolds) {
  std::unique_ptr<Report> root = registry.Create("tstRoot");
  root->DataControl().SetConnectionString("Provider=Test");
  root->Run(data);
  // The first statement is the root's and the last is the count for B, so a string set on the root
  // must not spread to its children.
  EXPECT_EQ(data.Statements().front().connection_string, "Provider=Test");
  EXPECT_EQ(data.Statements().back().connection_string, "");  // the count layout's own
}

TEST_F(LayoutRun, PropertiesPersistAcrossRowsAndRunsUntilAHandlerSetsThem) {
  std::unique_ptr<Report> root = registry.Create("tstRoot");
  root->GetLabel("lblHeader").SetCaption("Set before the run");
  root->Run(data);
  EXPECT_EQ(FindItem(root->Pages(), "Root header").item, nullptr);
  EXPECT_NE(FindItem(root->Pages(), "set on A").item, nullptr);  // row A set it, row B keeps it
  // No caption is set again here, so the text can come only from what the instance kept.
  root->Run(data);
  EXPECT_NE(FindItem(root->Pages(), "Set before the run").item, nullptr);
}

TEST_F(LayoutRun, ASecondRunOfAKeptInstanceLeavesNothingOfTheFirst) {
  std::unique_ptr<Report> kept = registry.Create("tstRoot");
  kept->Run(data);
  MemoryDataProvider second;
  second.AddTable("select Key from Roots", OneColumn("Key", {"C"}));
  second.AddTable("select Name from Middles", OneColumn("Name", {"m2"}));
  second.AddTable("select Item from Leaves where Key=C", OneColumn("Item", {"c1"}));
  second.AddTable("select count for C", OneColumn("ItemCount", {std::int64_t{7}}));
  // Texts copies the strings, so this result does not depend on the report's pages staying alive.
  const Strings again = reporting_test::Texts(kept->Run(second));
  const Strings fresh = reporting_test::Texts(registry.Create("tstRoot")->Run(second));
  EXPECT_EQ(again, fresh);
  // The first run ended with "set on A" showing, and this list proves it is gone. Comparing with a
  // fresh instance alone would miss a mistake that both share.
  EXPECT_EQ(again, (Strings{"Root header", "C", "m2", "c1", "Count: 7", "Root footer"}));
}

TEST_F(LayoutRun, AnEndHandlerWithAnUnfilledControlCompletes) {
  data.AddTable("select One", OneColumn("One", {std::int64_t{1}}));
  std::unique_ptr<Report> unfilled = registry.Create("tstUnfilled");
  unfilled->Run(data);
  // This entry comes last only if the handler got past the step that failed on the empty control.
  EXPECT_EQ(TheJournal().calls.back(), "unfilled.end completed");
  EXPECT_EQ(unfilled->GetSubReport("rptEmpty").Object(), nullptr);
  // Released although the step before it failed.
  EXPECT_EQ(unfilled->GetSubReport("rptFilled").Object(), nullptr);
}

TEST_F(LayoutRun, WithoutADataControlTheGroupBandsPrintOnceAndTheirChildrenRun) {
  std::unique_ptr<Report> no_data = registry.Create("tstNoData");
  no_data->Run(data);
  // Nothing writes the leaf's statement here: its stored one runs.
  EXPECT_EQ(TheJournal().calls, (Strings{"nodata.start", "nodata.header", "leaf.start",
                                         "leaf.detail stored", "leaf.end", "nodata.end"}));
  EXPECT_EQ(Statements(), (Strings{"select Item from Leaves"}));
  // The leaf belongs to the footer band: hiding the footer, as a later test does, removes "Footer"
  // and "stored" together.
  EXPECT_EQ(reporting_test::Texts(no_data->Pages()), (Strings{"Title", "Footer", "stored"}));
}

TEST_F(LayoutRun, AQueryWithoutRowsPrintsGroupHeaderAndFooter) {
  MemoryDataProvider empty;
  // A known statement with no rows, unlike an unknown one, which is rejected and fails the run. No
  // child tables are added, so a child that ran would fail the test.
  empty.AddTable("select Key from Roots", OneColumn("Key", {}));
  std::unique_ptr<Report> root = registry.Create("tstRoot");
  root->Run(empty);
  EXPECT_EQ(reporting_test::Texts(root->Pages()), (Strings{"Root header", "Root footer"}));
  EXPECT_EQ(TheJournal().calls, (Strings{"root.start", "root.header", "root.end"}));
}

TEST_F(LayoutRun, AHiddenSectionRunsItsHandlerButPrintsNothingAndRunsNoChild) {
  TheJournal().hide_footer = true;
  std::unique_ptr<Report> no_data = registry.Create("tstNoData");
  no_data->Run(data);
  EXPECT_EQ(TheJournal().calls, (Strings{"nodata.start", "nodata.header", "nodata.end"}));
  EXPECT_EQ(reporting_test::Texts(no_data->Pages()), (Strings{"Title"}));
}

TEST_F(LayoutRun, FieldsShowEachRowsValueAsText) {
  // Takes the place of the fixture's table for this statement. The column is "ITEM" while other
  // tables use "Item", so the lookup must ignore case; 0.1 + 0.2 is not exactly 0.3 as a double,
  // so the text must be rounded.
  data.AddTable("select Item from Leaves",
                MemoryTable{{"ITEM"},
                            {{std::int64_t{42}}, {0.1 + 0.2}, {true}, {common::Null{}}, {"text"}}});
  std::unique_ptr<Report> leaf = registry.Create("tstLeaf");
  leaf->Run(data);
  EXPECT_EQ(TheJournal().calls, (Strings{"leaf.start", "leaf.detail 42", "leaf.detail 0.3",
                                         "leaf.detail True", "leaf.detail ", "leaf.detail text",
                                         "leaf.end"}));
  const auto& items = leaf->Pages().at(0).items;
  ASSERT_EQ(items.size(), 4u);  // the Null row prints nothing
  // Only 42 and 0.3 count as numbers; True is plain text. With the Null row left out, index 3 is
  // "text".
  EXPECT_TRUE(items[0].is_number);
  EXPECT_TRUE(items[1].is_number);
  EXPECT_FALSE(items[2].is_number);
  EXPECT_FALSE(items[3].is_number);
}

TEST_F(LayoutRun, AFieldWhoseColumnIsMissingShowsNothing) {
  data.AddTable("select Item from Leaves", OneColumn("Other", {"x"}));
  std::unique_ptr<Report> leaf = registry.Create("tstLeaf");
  leaf->Run(data);
  // The row still runs its detail handler, with the same empty text that a Null gives.
  EXPECT_EQ(TheJournal().calls, (Strings{"leaf.start", "leaf.detail ", "leaf.end"}));
}

TEST_F(LayoutRun, ATextPutByAHandlerReplacesTheBoundTextForThatRowOnly) {
  std::unique_ptr<Report> count = registry.Create("tstCount");
  // Run alone, this layout has no parent row to give it a key, so the journal provides one and the
  // fixture's count of 2 for A answers.
  TheJournal().published_key = "A";
  count->Run(data);
  reporting::Field& field = count->GetField("txtCount");
  // Putting a text also ends the field's state as a number; the next run binds the row's value
  // again and restores both.
  field.SetText("replaced");
  EXPECT_FALSE(field.ShowsNumber());
  count->Run(data);
  EXPECT_EQ(field.Text(), "2");
  EXPECT_TRUE(field.ShowsNumber());
}

struct FailureCase {
  const char* what;
  const char* layout;
  // Empty when no handler is to fail.
  const char* fail_on_key;
  // Empty when the provider is to know every statement.
  const char* missing_statement;
  const char* message;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// FailureCase.
void PrintTo(const FailureCase& c, std::ostream* out) { *out << c.what; }

// Uses WithParamInterface because LayoutRun already derives from testing::Test; TestWithParam
// would add a second Test base.
class RunFailure : public LayoutRun, public testing::WithParamInterface<FailureCase> {};

TEST_P(RunFailure, FailsTheWholeRunWithItsMessage) {
  const FailureCase& c = GetParam();
  MemoryDataProvider partial;
  // Adds every table but the one the case withholds. An empty missing_statement equals no key, so
  // then all six go in.
  for (const auto& [sql, table] :
       std::vector<std::pair<std::string, MemoryTable>>{
           {"select Key from Roots", OneColumn("Key", {"A", "B"})},
           {"select Name from Middles", OneColumn("Name", {"m1"})},
           {"select Item from Leaves where Key=A", OneColumn("Item", {"a1"})},
           {"select Item from Leaves where Key=B", OneColumn("Item", {"b1"})},
           {"select count for A", OneColumn("ItemCount", {std::int64_t{1}})},
           {"select count for B", OneColumn("ItemCount", {std::int64_t{1}})}})
    if (sql != c.missing_statement) partial.AddTable(sql, table);
  std::unique_ptr<Report> report = registry.Create(c.layout);
  report->Run(data);  // a good run first: a failed one must not leave its pages
  TheJournal().fail_on_key = c.fail_on_key;
  try {
    report->Run(partial);
    // FAIL records the failure and returns from the test, so the checks below are not reached.
    FAIL() << c.what << " did not fail the run";
  } catch (const std::exception& e) {
    EXPECT_EQ(std::string(e.what()), c.message);
  }
  // In the row B cases, row A has already run by the time of the error, so its output must be
  // dropped too.
  EXPECT_TRUE(report->Pages().empty());
}

// The last case fails two levels below the root, so the error has to pass through the middle
// layout with its message unchanged.
INSTANTIATE_TEST_SUITE_P(
    Failures, RunFailure,
    testing::Values(
        FailureCase{"a handler error", "tstFailing", "B", "", "handler failed on row B"},
        FailureCase{"a rejected statement of the layout", "tstFailing", "", "select Key from Roots",
                    "statement rejected: select Key from Roots"},
        FailureCase{"a rejected statement of a grandchild", "tstRoot", "",
                    "select Item from Leaves where Key=B",
                    "statement rejected: select Item from Leaves where Key=B"}),
    [](const testing::TestParamInfo<FailureCase>& info) { return reporting_test::CaseName(info.param.what); });

}  // namespace
