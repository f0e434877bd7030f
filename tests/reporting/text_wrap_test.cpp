#include <gtest/gtest.h>

#include "case_name.h"
#include "text_wrap.h"

namespace {

struct WrapCase {
  const char* what;
  const char* text;
  std::size_t columns;
  std::vector<std::string> lines;
};

void PrintTo(const WrapCase& c, std::ostream* out) { *out << c.what; }

class WrapText : public testing::TestWithParam<WrapCase> {};

TEST_P(WrapText, Lines) {
  const WrapCase& c = GetParam();
  EXPECT_EQ(reporting::WrapText(c.text, c.columns), c.lines);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WrapText,
    testing::Values(
        WrapCase{"empty", "", 5, {""}},
        WrapCase{"fits", "abc de", 6, {"abc de"}},
        WrapCase{"a trailing blank past the edge", "abcde ", 5, {"abcde"}},
        WrapCase{"at the last blank", "ab cd ef", 5, {"ab cd", "ef"}},
        WrapCase{"a word longer than the line", "abcdefgh ij", 3, {"abc", "def", "gh", "ij"}},
        WrapCase{"line breaks of three kinds", "a\r\nb\nc\rd", 5, {"a", "b", "c", "d"}},
        WrapCase{"an empty line between breaks", "a\r\rb", 5, {"a", "", "b"}},
        WrapCase{"characters, not bytes", "\xC3\xA9t\xC3\xA9 \xE6\x97\xA5\xE6\x9C\xAC", 4,
                 {"\xC3\xA9t\xC3\xA9", "\xE6\x97\xA5\xE6\x9C\xAC"}},
        WrapCase{"wide characters take two columns", "\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E", 4,
                 {"\xE6\x97\xA5\xE6\x9C\xAC", "\xE8\xAA\x9E"}},
        WrapCase{"a wide character wider than the line", "\xE6\x97\xA5\xE6\x9C\xAC", 1,
                 {"\xE6\x97\xA5", "\xE6\x9C\xAC"}},
        WrapCase{"a line ending just before a blank", "abc def", 3, {"abc", "def"}},
        WrapCase{"no columns is one", "ab", 0, {"a", "b"}}),
    [](const auto& info) { return reporting_test::CaseName(info.param.what); });

TEST(ColumnsThatFit, HalfAnEmPerNarrowCharacter) {
  struct Case {
    std::int32_t width;
    float size;
    std::size_t columns;
  };
  const Case cases[] = {
      {1701, 8.0f, 21},   // 80 twips a character at 8 points
      {1701, 8.5f, 20},   // 85 at 8.5
      {79, 8.0f, 1},      // at least one
      {-5, 8.0f, 1},
      {2976, 8.0f, 37},
      {1000, 0.0f, 1000},  // a size of nothing still counts a twip a character
  };
  for (const Case& c : cases) {
    reporting::Font font;
    font.size = c.size;
    EXPECT_EQ(reporting::ColumnsThatFit(c.width, font), c.columns) << c.width << " at " << c.size;
  }
}

}  // namespace
