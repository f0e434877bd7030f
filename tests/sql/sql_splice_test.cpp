/*
 * Checks how values become part of an SQL statement: IDs as plain decimal numbers, and texts with
 * their single quotes doubled, with or without the enclosing pair. Each rule is a table of inputs
 * run through one parameterized test. Number input is either normalised or refused with a
 * std::runtime_error, so the accepted and refused tables together mark the boundary.
 */
#include "sql_splice.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

struct IdCase {
  const char* text;
  const char* spliced;
};

class SpliceLanguageId : public testing::TestWithParam<IdCase> {};

TEST_P(SpliceLanguageId, WritesAWholeNumberInPlainDecimal) {
  EXPECT_EQ(service::SpliceLanguageId(GetParam().text), GetParam().spliced);
}

// The last value is the largest signed 64-bit number; the next one up, 9223372036854775808, is in
// the refused table.
INSTANTIATE_TEST_SUITE_P(Rule, SpliceLanguageId,
                         testing::Values(IdCase{"1033", "1033"}, IdCase{"  1041 ", "1041"}, IdCase{"\t2052\t", "2052"},
                                         IdCase{"-5", "-5"}, IdCase{"+7", "7"}, IdCase{"007", "7"},
                                         IdCase{"0", "0"}, IdCase{"-0", "0"},
                                         IdCase{"9223372036854775807", "9223372036854775807"}));

class SpliceLanguageIdRefused : public testing::TestWithParam<const char*> {};

TEST_P(SpliceLanguageIdRefused, FailsWithAClearMessage) {
  try {
    service::SpliceLanguageId(GetParam());
    // Reached only when nothing was thrown; without it an accepted input would pass unnoticed.
    ADD_FAILURE() << "accepted: '" << GetParam() << "'";
  } catch (const std::runtime_error& e) {
    // The message has to quote the input unchanged, blanks included.
    EXPECT_NE(std::string(e.what()).find(std::string("'") + GetParam() + "'"), std::string::npos) << e.what();
  }
}

INSTANTIATE_TEST_SUITE_P(Rule, SpliceLanguageIdRefused,
                         testing::Values("10x3", "", "   ", "1033.0", "1e3", "--1", "- 1", "1 033", "0x10",
                                         "1033) or (1=1", "9223372036854775808"));

struct TextCase {
  const char* text;
  const char* literal;
  const char* doubled;
};

class SpliceText : public testing::TestWithParam<TextCase> {};

TEST_P(SpliceText, DoublesEverySingleQuote) {
  EXPECT_EQ(service::SpliceTextLiteral(GetParam().text), GetParam().literal);
  EXPECT_EQ(service::DoubleQuotes(GetParam().text), GetParam().doubled);
}

// Two quotes become four when doubled, and the literal's enclosing pair makes six; double quotes
// stay as they are.
INSTANTIATE_TEST_SUITE_P(Rule, SpliceText,
                         testing::Values(TextCase{"C1", "'C1'", "C1"}, TextCase{"O'Neil", "'O''Neil'", "O''Neil"},
                                         TextCase{"", "''", ""}, TextCase{"''", "''''''", "''''"},
                                         TextCase{"x' or '1'='1", "'x'' or ''1''=''1'", "x'' or ''1''=''1"},
                                         TextCase{"say \"hi\"", "'say \"hi\"'", "say \"hi\""}));

}  // namespace
