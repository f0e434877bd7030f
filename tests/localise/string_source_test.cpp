/*
 * Tests lngc::ParseStringSource, which turns lines of a number and a quoted text into a map. One
 * test reads a good source; the parameterised suite feeds one fault at a time and looks for the
 * reason in the SourceError.
 */
#include <gtest/gtest.h>

#include "string_source.h"

namespace {

TEST(StringSource, ReadsNumbersAndQuotedTexts) {
  // The first and last quote of a line delimit the text and quotes between them are kept as they
  // stand, so 5821 gives RFQ for "Project" with its trailing blank. Blanks before the number are
  // skipped.
  const auto strings = lngc::ParseStringSource(
      "# comment\n\n5863 \" of \"\n  5821   \"RFQ for \"Project\" \"\n6301 \"\"\n", "test.txt");
  EXPECT_EQ(strings, (std::map<std::int32_t, std::string>{{5821, "RFQ for \"Project\" "}, {5863, " of "}, {6301, ""}}));
}

struct BadSource {
  const char* name;
  const char* text;
  const char* reason;
};

class BadStringSource : public testing::TestWithParam<BadSource> {};

TEST_P(BadStringSource, NamesTheLineAndTheFault) {
  try {
    lngc::ParseStringSource(GetParam().text, "fr.txt");
    // Reached when nothing was thrown; without it, a source that is wrongly accepted would pass.
    FAIL() << "accepted";
  } catch (const lngc::SourceError& e) {
    EXPECT_NE(std::string(e.what()).find(GetParam().reason), std::string::npos) << e.what();
  }
}

INSTANTIATE_TEST_SUITE_P(
    Faults, BadStringSource,
    testing::Values(BadSource{"NumberTwice", "1 \"a\"\n1 \"b\"\n", "fr.txt:2: string 1 occurs twice"},
                    BadSource{"NoNumber", "x \"a\"\n", "fr.txt:1: expected a string number"},
                    BadSource{"Negative", "-5 \"a\"\n", "expected a string number"},
                    BadSource{"NoQuote", "5 a\n", "quoted text"},
                    BadSource{"NoBlank", "5\"a\"\n", "quoted text"},
                    BadSource{"UnclosedQuote", "5 \"a \n", "double quote at the line end"},
                    BadSource{"TrailingBlankAfterQuote", "5 \"a\" \n", "double quote at the line end"},
                    BadSource{"CarriageReturn", "5 \"a\"\r\n", "carriage return"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
