// The band table's captions and per-row no-data rule, on a real layout instance.
#include "shared/band_table.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "analysis/register_layouts.h"
#include "localise.h"
#include "reporting/layout_registry.h"
#include "tly_globals.h"

namespace {

using reports::shared::BandTable;
using reports::shared::BlockKind;
using reports::shared::NoDataRule;

// lblRepetitions is missing here because it doubles as the place of the no-data message: it can
// stay visible while all of these are hidden.
const std::vector<std::string> kOtherRowLabels = {
    "lbl100Percent", "lbl95Percent", "lbl85Percent", "lbl75Percent", "lbl50Percent",
    "lblNoMatch",    "lblCarrexed",  "lblTotal"};
const std::vector<std::string> kColumnTitles = {"lblColTitleMatchTypes", "lblColTitleSegments",
                                                "lblColTitleWords", "lblColTitlePercent",
                                                "lblColTitlePlaceables"};
// A sample across several rows and columns. The repetitions figure is among them, as it has to
// disappear even when its label stays to carry the message.
const std::vector<std::string> kSomeFigures = {"txtSegmentsInCarrex", "txtWordsIn95Matches",
                                               "txtPercentInNoMatches", "txtPlaceableCount",
                                               "txtSegmentsInRepetitions"};

// Gives each test a fresh layout, looked up by control name, and known globals. The derived
// parameterized fixtures share this setup and change only what their case needs.
class BandTableTest : public ::testing::Test {
 protected:
  void SetUp() override {
    reports::analysis::RegisterLayouts(registry_);
    layout_ = registry_.Create("rptAnalysisLanguageAnalysis");
    // 1033 is a language counted in words, so the characters-per-word row is expected unless a
    // test sets another source. The globals outlive a test, so both are set again each time.
    service::Globals().gstrSrcLanguageID = "1033";
    service::Globals().gblnAnalysisDone = false;
  }

  // The no-data rule decides by this field, so tests bind it before calling ApplyNoDataRule.
  void BindRepetitions(common::Value value) {
    layout_->GetField("txtSegmentsInRepetitions").Bind(std::move(value));
  }
  bool Shown(const std::string& name) { return layout_->GetControl(name).Visible(); }
  reporting::Label& Label(const std::string& name) { return layout_->GetLabel(name); }

  // Leaves out lblRepetitions and the characters-per-word pair, whose visibility also depends on
  // the message and on the source language; tests check those separately.
  void ExpectTable(bool shown) {
    for (const std::string& name : kColumnTitles) EXPECT_EQ(Shown(name), shown) << name;
    for (const std::string& name : kOtherRowLabels) EXPECT_EQ(Shown(name), shown) << name;
    for (const std::string& name : kSomeFigures) EXPECT_EQ(Shown(name), shown) << name;
    EXPECT_EQ(Shown("lblBlankLine"), shown);
  }

  reporting::LayoutRegistry registry_;
  std::unique_ptr<reporting::Report> layout_;
};

// data_row is the result expected from ApplyNoDataRule. message_shown is the visibility of
// lblRepetitions, which is also true on a data row, where the label carries its ordinary caption.
struct RowCase {
  const char* name;
  common::Value repetitions;
  bool analysis_done_takes_part;
  bool analysis_done;
  bool data_row;
  bool message_shown;
};

class NoDataRuleTest : public BandTableTest, public ::testing::WithParamInterface<RowCase> {};

TEST_P(NoDataRuleTest, PrintsTableOrMessage) {
  const RowCase& c = GetParam();
  service::Globals().gblnAnalysisDone = c.analysis_done;
  BandTable table(*layout_);
  reporting::SubReport& child = layout_->GetSubReport("rptSub");
  BindRepetitions(c.repetitions);

  // The subreport is handed over so that the rule can move it up below the message when the table
  // is gone.
  const bool data = table.ApplyNoDataRule({.message = reports::shared::kIncompleteAnalysisMessage,
                                           .analysis_done_takes_part = c.analysis_done_takes_part,
                                           .follows_message = &child});

  EXPECT_EQ(data, c.data_row);
  ExpectTable(c.data_row);
  reporting::Label& message = Label("lblRepetitions");
  EXPECT_EQ(message.Visible(), c.message_shown);
  // On a data row the label has its ordinary size and the subreport stands below the full table at
  // 3685. Otherwise the label grows to 7000 by 850 and the subreport moves to 850 + 600 = 1450,
  // even in the case where the message itself is hidden.
  if (c.data_row) {
    EXPECT_EQ(message.Caption(), service::LoadLocalisedString(5908));
    EXPECT_EQ(message.Width(), 1700);
    EXPECT_EQ(message.Height(), 284);
    EXPECT_EQ(child.Top(), 3685);
  } else {
    EXPECT_EQ(message.Caption(), service::LoadLocalisedString(5935));
    EXPECT_EQ(message.Width(), 7000);
    EXPECT_EQ(message.Height(), 850);
    EXPECT_EQ(child.Top(), 850 + 600);
  }
}

// Only Null means no data; a zero count still prints the table. When the analysis flag takes part
// and is false, even a count of 4 prints no table, and the message is hidden as well. With the
// flag true, the Null check decides again.
INSTANTIATE_TEST_SUITE_P(
    Rows, NoDataRuleTest,
    ::testing::Values(
        RowCase{"ZeroRepetitionsIsData", common::Value(0.0), false, false, true, true},
        RowCase{"NullRepetitionsIsNoData", common::Value(common::Null{}), false, false, false, true},
        RowCase{"UpdateWithoutAnalysisHidesMessage", common::Value(4.0), true, false, false, false},
        RowCase{"UpdateWithAnalysisIsData", common::Value(4.0), true, true, true, true},
        RowCase{"UpdateWithAnalysisNullIsNoData", common::Value(common::Null{}), true, true, false,
                true}),
    [](const auto& info) { return std::string(info.param.name); });

// One table object serves row after row, so the changes made for a message (caption, size, hidden
// controls) must be undone when the next row has data.
TEST_F(BandTableTest, DataRowAfterNoDataRowRestoresTheTable) {
  BandTable table(*layout_);
  const NoDataRule rule{};
  BindRepetitions(common::Null{});
  ASSERT_FALSE(table.ApplyNoDataRule(rule));
  BindRepetitions(common::Value(std::int64_t{3}));
  ASSERT_TRUE(table.ApplyNoDataRule(rule));

  ExpectTable(true);
  EXPECT_TRUE(Shown("lblCharsPerWo"));
  EXPECT_TRUE(Shown("txtCharsPerWord"));
  EXPECT_EQ(Label("lblRepetitions").Width(), 1700);
  EXPECT_EQ(Label("lblRepetitions").Height(), 284);
  EXPECT_EQ(Label("lblRepetitions").Caption(), service::LoadLocalisedString(5908));
}

// Applying the rule to a data row first makes the grid visible, so the checks show the effect of
// Hide. Unlike a no-data row, it takes lblRepetitions away too.
TEST_F(BandTableTest, HideHidesTheWholeGrid) {
  BandTable table(*layout_);
  BindRepetitions(common::Value(1.0));
  table.ApplyNoDataRule({});
  table.Hide();
  ExpectTable(false);
  EXPECT_FALSE(Shown("lblRepetitions"));
  EXPECT_FALSE(Shown("lblCharsPerWo"));
  EXPECT_FALSE(Shown("txtCharsPerWord"));
}

// first is the string number of the block's first caption; the other captions follow it without
// gaps.
struct CaptionCase {
  BlockKind kind;
  int first;
};

class BandCaptionsTest : public BandTableTest, public ::testing::WithParamInterface<CaptionCase> {};

// The order of the list is the order of the strings, so a label's index is its offset from first.
// For a component block lblRepetitions is at index 5, giving 5903 + 5 = 5908, the caption the
// no-data tests expect on a data row.
TEST_P(BandCaptionsTest, CaptionsOfTheBlockKind) {
  const CaptionCase& c = GetParam();
  BandTable table(*layout_);
  table.SetCaptions(c.kind);
  const std::vector<std::string> in_string_order = {
      "lblColTitleMatchTypes", "lblColTitleSegments", "lblColTitleWords", "lblColTitlePercent",
      "lblColTitlePlaceables", "lblRepetitions",      "lbl100Percent",    "lbl95Percent",
      "lbl85Percent",          "lbl75Percent",        "lbl50Percent",     "lblNoMatch",
      "lblCarrexed",           "lblTotal",            "lblCharsPerWo"};
  for (std::size_t i = 0; i < in_string_order.size(); ++i)
    EXPECT_EQ(Label(in_string_order[i]).Caption(),
              service::LoadLocalisedString(c.first + static_cast<int>(i)))
        << in_string_order[i];
}

// Each kind takes 15 consecutive strings: 5877 to 5891, 5903 to 5917 and 5918 to 5932.
INSTANTIATE_TEST_SUITE_P(Kinds, BandCaptionsTest,
                         ::testing::Values(CaptionCase{BlockKind::Language, 5877},
                                           CaptionCase{BlockKind::Component, 5903},
                                           CaptionCase{BlockKind::File, 5918}));

struct SourceCase {
  const char* source_language;
  bool characters;
};

class CharacterCountTest : public BandTableTest, public ::testing::WithParamInterface<SourceCase> {};

// For a source counted in characters, the word column takes string 5936 instead of the file
// block's 5918 + 2 = 5920, and the characters-per-word row is left out.
TEST_P(CharacterCountTest, WordColumnAndCharsPerWordRowFollowTheSourceLanguage) {
  const SourceCase& c = GetParam();
  service::Globals().gstrSrcLanguageID = c.source_language;
  BandTable table(*layout_);
  table.SetCaptions(BlockKind::File);
  EXPECT_EQ(Label("lblColTitleWords").Caption(),
            service::LoadLocalisedString(c.characters ? 5936 : 5920));
  EXPECT_EQ(Shown("lblCharsPerWo"), !c.characters);

  // A data row makes the table visible again, which must not bring back the row that SetCaptions
  // has hidden.
  BindRepetitions(common::Value(2.0));
  ASSERT_TRUE(table.ApplyNoDataRule({}));
  EXPECT_EQ(Shown("lblCharsPerWo"), !c.characters);
  EXPECT_EQ(Shown("txtCharsPerWord"), !c.characters);
}

// The language is matched as exact text: "1041 " with a trailing space and "01041" with a leading
// zero both count words, though 1041 itself counts characters. An empty language counts words too.
INSTANTIATE_TEST_SUITE_P(Sources, CharacterCountTest,
                         ::testing::Values(
                             // Chinese (four), Japanese, Korean (two), Thai, Vietnamese
                             SourceCase{"2052", true}, SourceCase{"1028", true}, SourceCase{"3076", true},
                             SourceCase{"4100", true}, SourceCase{"1041", true}, SourceCase{"1042", true},
                             SourceCase{"2066", true}, SourceCase{"1054", true}, SourceCase{"1066", true},
                             // their neighbours and near spellings
                             SourceCase{"1033", false}, SourceCase{"5124", false}, SourceCase{"1043", false},
                             SourceCase{"2067", false}, SourceCase{"1041 ", false}, SourceCase{"", false},
                             SourceCase{"01041", false}));

}  // namespace
