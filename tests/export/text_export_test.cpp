/*
 * Exports draft items as plain text and compares the whole file byte for byte, blanks and line
 * ends included. Positions in twips are mapped to a raster of character columns and lines, and the
 * cases show what gives way when texts do not fit it: a neighbour moves right, a following row
 * moves down. ExportText is the common path from pages to file contents, for single layouts as
 * well as for page breaks and Japanese text.
 */
#include <glib.h>
#include <gtest/gtest.h>

#include "export_test_support.h"
#include "reporting/text_export.h"

namespace {

using namespace export_test;
using reporting::Pages;

std::string ExportText(const Pages& pages) {
  ScratchFolder folder;
  reporting::TextExport text;
  text.ExportFileName(folder / "report.txt");
  text.Export(pages);
  return test_support::ReadFileBytes(folder / "report.txt");
}

TEST(TextExport, BandTableColumnsLineUp) {
  EXPECT_EQ(ExportText({BandTablePage()}),
            R"(     Analysis Report

                        Segments      Words         Percent       Placeables
     100%               120           1500          45.5          3
     95% - 99%          30            400           12.13         0
     No match           7             1397          42.37         12
     Total              157           3297          100           15
)");
}

// The name goes to gtest unchanged as the test's name, so it must be unique and made of letters,
// digits or underscores.
struct LayoutCase {
  const char* name;
  std::vector<DraftItem> items;
  std::string expected;
};

void PrintTo(const LayoutCase& c, std::ostream* os) { *os << c.name; }

class TextLayout : public testing::TestWithParam<LayoutCase> {};

TEST_P(TextLayout, PlacesItemsOnTheRaster) {
  EXPECT_EQ(ExportText({PageOf(GetParam().items)}), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TextLayout,
    testing::Values(
        LayoutCase{"LongTextPushesItsNeighbourRight",
                   {Item("Component name is long", 0, 0), Item("next", 600, 0)},
                   "Component name is long next\n"},
        LayoutCase{"TouchingNeighbourGetsOneBlank", {Item("abcde", 0, 0), Item("X", 600, 0)}, "abcde X\n"},
        LayoutCase{"SamePositionKeepsPrintOrder", {Item("one", 0, 0), Item("two", 0, 0)}, "one two\n"},
        LayoutCase{"EmptyTextTakesNoRoom", {Item("", 0, 0), Item("b", 0, 0)}, "b\n"},
        LayoutCase{"CarriageReturnBreaksTheLine", {Item("first\rsecond", 240, 0)}, "  first\n  second\n"},
        LayoutCase{"CrLfAndLfBreakTheLine", {Item("a\r\nb\nc", 0, 0)}, "a\nb\nc\n"},
        LayoutCase{"WrappedLinesFollowEachOther",
                   {Item("wrapped part one", 0, 0), Item("part two", 0, RowTop(1))},
                   "wrapped part one\npart two\n"},
        LayoutCase{"ABrokenLineKeepsTheNextRowBelowIt",
                   {Item("x\ry", 1200, 0), Item("long text on row one", 0, RowTop(1))},
                   "          x\n          y\nlong text on row one\n"},
        LayoutCase{"RowsRoundToTheNearestRasterLine", {Item("a", 0, 0), Item("b", 0, 283)}, "a\nb\n"},
        LayoutCase{"GapRowsStayEmpty", {Item("a", 0, 0), Item("b", 0, RowTop(3))}, "a\n\n\nb\n"},
        LayoutCase{"WideCharactersTakeTwoColumns", {Item("日本語", 0, 0), Item("x", 600, 0)}, "日本語 x\n"},
        LayoutCase{"ControlCharactersBecomeBlanks", {Item("a\tb\fc", 0, 0)}, "a b c\n"},
        LayoutCase{"InvalidUtf8IsReplaced", {Item("bad\xff!", 0, 0)}, "bad\xEF\xBF\xBD!\n"},
        LayoutCase{"TrailingBlanksAreDropped", {Item("text   ", 0, 0)}, "text\n"},
        LayoutCase{"LeftOfTheMarginStartsTheLine", {Item("edge", -500, 0)}, "edge\n"}),
    [](const testing::TestParamInfo<LayoutCase>& info) { return info.param.name; });

TEST(TextExport, PagesAreSeparatedByOneFormFeed) {
  EXPECT_EQ(ExportText({PageOf({Item("page one", 0, 0)}), PageOf({Item("page two", 120, RowTop(1))})}),
            "page one\n\f\n page two\n");
  // An empty page adds no line but keeps its separator, so two form feeds meet and the page count
  // can still be read from the file.
  EXPECT_EQ(ExportText({PageOf({Item("a", 0, 0)}), PageOf({}), PageOf({Item("c", 0, 0)})}), "a\n\f\fc\n");
  EXPECT_EQ(ExportText({}), "");
}

TEST(TextExport, JapaneseComesOutAsValidUtf8) {
  reporting::Font gothic = RegularFont();
  gothic.name = "ＭＳ ゴシック";
  gothic.charset = 128;
  const std::string text = ExportText({PageOf({Item("プロジェクトの分析レポート", 0, 0, false, gothic),
                                               Item("ﾃｽﾄ", 0, RowTop(1), false, gothic),
                                               Item("合計", 600, RowTop(1), false, gothic),
                                               Item("1500", 2400, RowTop(1), true, gothic)})});
  EXPECT_TRUE(g_utf8_validate(text.data(), static_cast<gssize>(text.size()), nullptr));
  // Half-width ﾃｽﾄ fills three columns, so two blanks lead to column 5. 合計 is two characters but
  // four columns wide and ends at column 9; eleven blanks then bring 1500 to column 20, which is
  // 2400 / 120.
  EXPECT_EQ(text, "プロジェクトの分析レポート\nﾃｽﾄ  合計           1500\n");
}

}  // namespace
