/*
 * Checks how wide a text is in a given font and how it is broken into lines, with all widths in
 * twips. The width tests compare TextMeasure with sums worked out from the font's own advances.
 * The wrapping test runs one table of cases through reporting::WrapText and compares every
 * resulting line.
 */
#include <gtest/gtest.h>

#include "case_name.h"
#include "text_metrics.h"
#include "text_wrap.h"

namespace {

double TextWidthTwips(std::string_view text, const reporting::Font& font) {
  return reporting::TextMeasure(font).Width(text);
}

reporting::Font Arial(float size, bool bold = false) {
  reporting::Font font;
  font.name = "Arial";
  font.size = size;
  font.bold = bold;
  // Weight and bold are set together so that the two fields never contradict each other.
  font.weight = bold ? 700 : 400;
  return font;
}

// Arial's widths are Liberation Sans's, in 2048ths of an em: a digit 1139, a full stop 569.
TEST(TextWidth, IsTheFontsOwnAdvancesAtItsSize) {
  // Fifteen digits and one full stop. An 8 point em is 8 * 20 = 160 twips, so the sum is 17654 /
  // 2048 * 160, about 1379 twips.
  EXPECT_NEAR(TextWidthTwips("6.27940470475276", Arial(8)), (15 * 1139 + 569) / 2048.0 * 160, 0.01);
  EXPECT_NEAR(TextWidthTwips("0", Arial(8.5f, true)), 1139 / 2048.0 * 170, 0.01);
  // Measured in the font that holds them: a Japanese ideograph is an em wide.
  EXPECT_NEAR(TextWidthTwips("\xE6\x97\xA5\xE6\x9C\xAC", Arial(8)), 2 * 160, 1);
  EXPECT_EQ(TextWidthTwips("", Arial(8)), 0);
}

TEST(TextWidth, BoldIsWider) {
  EXPECT_GT(TextWidthTwips("Match Types", Arial(8.5f, true)),
            TextWidthTwips("Match Types", Arial(8.5f)));
}

struct WrapCase {
  const char* what;
  const char* text;
  std::int32_t width;
  reporting::Font font;
  std::vector<std::string> lines;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's description instead of
// the raw bytes of the struct.
void PrintTo(const WrapCase& c, std::ostream* out) { *out << c.what; }

class WrapText : public testing::TestWithParam<WrapCase> {};

TEST_P(WrapText, Lines) {
  const WrapCase& c = GetParam();
  std::vector<std::string_view> lines;
  reporting::WrapText(c.text, c.width, c.font, lines);
  // The result holds views, which are copied into strings because vectors of the two types cannot
  // be compared directly.
  EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.end()), c.lines);
}

// Each ideograph takes three UTF-8 bytes and is 160 twips wide at 8 points. A width of 330
// therefore holds two (320) but not three (480), and a width of 100 holds none, yet each still
// gets a line.
const char* const kJapanese = "\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E";  // three ideographs

// The descriptions become test names through CaseName, so they must stay distinct after that
// conversion.
INSTANTIATE_TEST_SUITE_P(
    Cases, WrapText,
    testing::Values(
        WrapCase{"empty", "", 1000, Arial(8), {""}},
        WrapCase{"a caption that fits on paper", "Mit Carrex verarbeitet", 1701, Arial(8), {"Mit Carrex verarbeitet"}},
        WrapCase{"an accented caption that fits", "Trait\xC3\xA9 par Carrex", 1701, Arial(8), {"Trait\xC3\xA9 par Carrex"}},
        WrapCase{"a word wider than its control is not cut", "\xC3\x9C" "bereinstimmungstypen", 1701,
                 Arial(8.5f, true), {"\xC3\x9C" "bereinstimmungstypen"}},
        WrapCase{"a number wider than its field is not broken", "6.27940470475276", 1134, Arial(8),
                 {"6.27940470475276"}},
        WrapCase{"at the last blank that fits", "Analysis data is incomplete. Unable to calculate", 1701, Arial(8),
                 {"Analysis data is", "incomplete. Unable to", "calculate"}},
        WrapCase{"a long word takes a line of its own", "see C:\\Program_Files\\Translation_Memory\\x.ini now",
                 1134, Arial(8), {"see", "C:\\Program_Files\\Translation_Memory\\x.ini", "now"}},
        // "Total" is 356 twips wide, its blank 44 more.
        WrapCase{"a trailing blank past the edge", "Total ", 380, Arial(8), {"Total"}},
        WrapCase{"line breaks of three kinds", "a\r\nb\nc\rd", 1000, Arial(8), {"a", "b", "c", "d"}},
        WrapCase{"an empty line between breaks", "a\r\rb", 1000, Arial(8), {"a", "", "b"}},
        WrapCase{"between ideographs", kJapanese, 330, Arial(8),
                 {"\xE6\x97\xA5\xE6\x9C\xAC", "\xE8\xAA\x9E"}},
        WrapCase{"an ideograph wider than the line", kJapanese, 100, Arial(8),
                 {"\xE6\x97\xA5", "\xE6\x9C\xAC", "\xE8\xAA\x9E"}},
        WrapCase{"no width: a word a line", "ab cd", 0, Arial(8), {"ab", "cd"}}),
    [](const auto& info) { return reporting_test::CaseName(info.param.what); });

}  // namespace
