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
        WrapCase{"characters, not bytes", "\xC3\xA9t\xC3\xA9 \xE6\x97\xA5\xE6\x9C\xAC", 3,
                 {"\xC3\xA9t\xC3\xA9", "\xE6\x97\xA5\xE6\x9C\xAC"}},
        WrapCase{"a multibyte word cut between characters", "\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E", 2,
                 {"\xE6\x97\xA5\xE6\x9C\xAC", "\xE8\xAA\x9E"}},
        WrapCase{"no columns is one", "ab", 0, {"a", "b"}}),
    [](const auto& info) { return reporting_test::CaseName(info.param.what); });

}  // namespace
