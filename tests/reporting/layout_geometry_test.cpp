#include <gtest/gtest.h>

#include <cmath>

#include "case_name.h"
#include "memory_tables.h"
#include "page_text.h"
#include "reporting/layout_registry.h"
#include "reporting/memory_data_provider.h"
#include "test_layouts.h"

namespace {

using reporting::MemoryDataProvider;
using reporting::MemoryTable;
using reporting_test::Lines;
using reporting::PrintedItem;
using reporting_test::FindItem;

// The layouts here have margins of 1440 and a page header of 360: the body starts at 1800.
constexpr std::int32_t kBodyTop = 1800;

std::int32_t TopOf(const reporting::Pages& pages, const std::string& text) {
  const reporting_test::Found found = FindItem(pages, text);
  if (!found.item) ADD_FAILURE() << "nothing printed " << text;
  return found.item ? found.item->top : -1;
}

class Geometry : public testing::Test {
 protected:
  void SetUp() override { reporting_test::RegisterTestLayouts(registry); }
  const reporting::Pages& Run(const std::string& layout) {
    report = registry.Create(layout);
    return report->Run(data);
  }
  reporting::LayoutRegistry registry;
  MemoryDataProvider data;
  std::unique_ptr<reporting::Report> report;
};

struct GrowthCase {
  const char* what;
  int child_lines;
  std::int32_t below_top;  // relative to the band
};

void PrintTo(const GrowthCase& c, std::ostream* out) { *out << c.what; }

class SubReportGrowth : public Geometry, public testing::WithParamInterface<GrowthCase> {};

TEST_P(SubReportGrowth, PushesTheControlsBelowItOnly) {
  const GrowthCase& c = GetParam();
  data.AddTable("select One", MemoryTable{{"One"}, {{std::int64_t{1}}}});
  data.AddTable("select Line from Lines", Lines(c.child_lines));
  const reporting::Pages& pages = Run("tstGrowth");
  ASSERT_EQ(pages.size(), 1u);
  EXPECT_EQ(TopOf(pages, "above"), kBodyTop);
  EXPECT_EQ(TopOf(pages, "beside"), kBodyTop + 283);  // beside the child, not below it
  EXPECT_EQ(TopOf(pages, "below"), kBodyTop + c.below_top);
  EXPECT_EQ(FindItem(pages, "hidden").item, nullptr);
  for (int i = 0; i < c.child_lines; ++i)
    EXPECT_EQ(TopOf(pages, "L" + std::to_string(i)), kBodyTop + 283 + 285 * i);
}

// The child prints 285 twips per line in a control 283 high.
INSTANTIATE_TEST_SUITE_P(
    Children, SubReportGrowth,
    testing::Values(GrowthCase{"no output keeps the control's box", 0, 566},
                    GrowthCase{"one line grows by two twips", 1, 568},
                    GrowthCase{"three lines", 3, 566 + 3 * 285 - 283}),
    [](const auto& info) { return reporting_test::CaseName(info.param.what); });

TEST_F(Geometry, AControlMovedAboveItsBandPrintsAtTheBandsTop) {
  data.AddTable("select One", MemoryTable{{"One"}, {{std::int64_t{1}}, {std::int64_t{2}}}});
  data.AddTable("select Line from Lines", Lines(0));
  report = registry.Create("tstGrowth");
  report->GetLabel("lblAbove").SetTop(-500);
  const reporting::Pages& pages = report->Run(data);
  ASSERT_EQ(pages.size(), 1u);
  std::vector<std::int32_t> tops;
  for (const PrintedItem& item : pages[0].items)
    if (pages[0].Text(item) == "above") tops.push_back(item.top);
  EXPECT_EQ(tops, (std::vector<std::int32_t>{kBodyTop, kBodyTop + 850}));
}

struct MoveCase {
  const char* what;
  int child_lines;
  const char* first_row;
  std::int32_t second_row_top;  // the height of the first band
};

void PrintTo(const MoveCase& c, std::ostream* out) { *out << c.what; }

class SubReportMove : public Geometry, public testing::WithParamInterface<MoveCase> {};

TEST_P(SubReportMove, SetsTheHeightOfTheBand) {
  const MoveCase& c = GetParam();
  data.AddTable("select Move from Moves", MemoryTable{{"Move"}, {{c.first_row}, {"up second"}}});
  data.AddTable("select Line from Lines", Lines(c.child_lines));
  const reporting::Pages& pages = Run("tstMove");
  EXPECT_EQ(TopOf(pages, "up second"), kBodyTop + c.second_row_top);
}

// The band is 4110 high with the child at 3685; a moved child (rows starting "up") at 1450.
INSTANTIATE_TEST_SUITE_P(
    Moves, SubReportMove,
    testing::Values(MoveCase{"a tall child at its place", 10, "down", 3685 + 2850},
                    MoveCase{"a tall child moved up shortens the band", 10, "up", 1450 + 2850},
                    MoveCase{"a short child leaves the stored height", 1, "up", 4110},
                    MoveCase{"a short child at its place", 1, "down", 4110}),
    [](const auto& info) { return reporting_test::CaseName(info.param.what); });

struct WrapCase {
  const char* what;
  const char* text;
  std::vector<std::string> lines;
  std::int32_t next_top;  // of the label below
};

void PrintTo(const WrapCase& c, std::ostream* out) { *out << c.what; }

class LabelWrap : public Geometry, public testing::WithParamInterface<WrapCase> {};

TEST_P(LabelWrap, WrapsWithinTheWidthAndGrowsDownwards) {
  const WrapCase& c = GetParam();
  data.AddTable("select Text from Texts", MemoryTable{{"Text"}, {{c.text}}});
  const reporting::Pages& pages = Run("tstWrap");
  ASSERT_EQ(pages.size(), 1u);
  std::vector<std::string> lines;
  for (const PrintedItem& item : pages[0].items) {
    const std::string_view text = pages[0].Text(item);
    if (text == "next") {
      EXPECT_EQ(item.top, kBodyTop + c.next_top);
      continue;
    }
    EXPECT_EQ(item.left, 1440 + 567);
    EXPECT_EQ(item.width, 800);
    EXPECT_EQ(item.top, kBodyTop + std::llround(lines.size() * 283.5)) << text;
    lines.emplace_back(text);
  }
  EXPECT_EQ(lines, c.lines);
}

// 800 twips of Arial 8 per line ("abcde fghi" is 738 wide); a line break or a wrap adds 283.5
// twips; a word wider than the label runs past it.
INSTANTIATE_TEST_SUITE_P(
    Texts, LabelWrap,
    testing::Values(WrapCase{"a short text", "short", {"short"}, 283},
                    WrapCase{"an empty text", "", {}, 283},
                    WrapCase{"exactly ten", "abcde fghi", {"abcde fghi"}, 283},
                    WrapCase{"wrapped at a blank", "aaaa bbbb cccc", {"aaaa bbbb", "cccc"}, 567},
                    WrapCase{"a carriage return", "one\rtwo", {"one", "two"}, 567},
                    WrapCase{"a long word", "abcdefghijklmnopqrstuvwxy", {"abcdefghijklmnopqrstuvwxy"}, 283},
                    WrapCase{"a long word between short ones", "ab abcdefghijklmnopqrstuvwxy cd",
                             {"ab", "abcdefghijklmnopqrstuvwxy", "cd"}, 851}),
    [](const auto& info) { return reporting_test::CaseName(info.param.what); });

// A font a handler sets for one row measures and prints that row only: rows of the same text
// in the design font, a larger one and the design font again wrap and print each in its own.
TEST_F(Geometry, AFontSetForARowIsTheFontOfThatRowOnly) {
  data.AddTable("select Text from Texts",
                MemoryTable{{"Text"}, {{"Large ab"}, {"Small ab"}, {"Large ab"}, {"Small ab"}}});
  const reporting::Pages& pages = Run("tstWrap");
  ASSERT_EQ(pages.size(), 1u);
  std::vector<std::pair<std::string, bool>> printed;  // the lines of the label, bold or not
  for (const PrintedItem& item : pages[0].items) {
    const std::string_view text = pages[0].Text(item);
    if (text == "next") continue;
    const reporting::Font& font = pages[0].FontOf(item);
    EXPECT_EQ(font.size, font.bold ? 16.0f : report->GetLabel("lblWrap").Font().size) << text;
    printed.emplace_back(text, font.bold);
  }
  const std::vector<std::pair<std::string, bool>> expected = {
      {"Large", true}, {"ab", true}, {"Small ab", false}, {"Large", true}, {"ab", true}, {"Small ab", false}};
  EXPECT_EQ(printed, expected);
}

}  // namespace
