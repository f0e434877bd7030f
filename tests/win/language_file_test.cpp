/*
 * Checks the text format of language files: a signature line, a code page line, numbered texts and
 * a closing line with their count. Writing and parsing are tested against each other, and damaged
 * input must raise LanguageFileError with a fitting reason. The closing line is what lets the
 * parser notice a file cut short.
 */
#include <gtest/gtest.h>

#include "win/language_file.h"

namespace {

using win::LanguageFile;
using win::LanguageFileError;
using win::ParseLanguageFile;

const std::string kHead = "Kdl4Win language resource file 1\ncodepage 1252\n";

TEST(LanguageFile, ReadsBackWhatItWrites) {
  LanguageFile file;
  file.code_page = 932;
  // 0 and 65535 are the ends of the number range, and one text is empty. The last text holds a
  // backslash and the letter n, which is allowed; a real line break is not.
  file.texts = {{0, ""}, {458, "\x83\x74\x83\x40\x83\x43\x83\x8B: "}, {5863, " of "}, {65535, "Total\\nWords %1%"}};
  const std::string bytes = win::SerializeLanguageFile(file);
  const LanguageFile back = ParseLanguageFile(bytes);
  EXPECT_EQ(back.code_page, 932u);
  EXPECT_EQ(back.texts, file.texts);
}

TEST(LanguageFile, KeepsBlanksAndTheRestOfTheLineAsText) {
  // One blank ends the number and the rest is text: 5863 is followed by two, so its text keeps one
  // in front. The "end 3" within the line of 6301 does not close the file.
  const LanguageFile file = ParseLanguageFile(kHead + "5863  of \n5821 RFQ for Project \n6301 a 2 end 3\nend 3\n");
  EXPECT_EQ(file.texts.at(5863), " of ");
  EXPECT_EQ(file.texts.at(5821), "RFQ for Project ");
  EXPECT_EQ(file.texts.at(6301), "a 2 end 3");
}

struct DamageCase {
  const char* name;
  std::string bytes;
  const char* reason;  // part of the error text
};

class DamagedLanguageFile : public testing::TestWithParam<DamageCase> {};

TEST_P(DamagedLanguageFile, IsRefused) {
  try {
    ParseLanguageFile(GetParam().bytes);
    FAIL() << "accepted";
  } catch (const LanguageFileError& e) {
    // The reason is checked too, so a file refused for some other fault does not pass.
    EXPECT_NE(std::string(e.what()).find(GetParam().reason), std::string::npos) << e.what();
  }
}

// ZeroByte gives its length, 15, because a string built from the bare literal would stop at the
// zero. In LoneLeadByte932 the pair 93 FA is whole, but 96 is followed by the line end.
// ClosingCountTooSmall holds two texts against a count of 1.
INSTANTIATE_TEST_SUITE_P(
    Faults, DamagedLanguageFile,
    testing::Values(
        DamageCase{"Empty", "", "truncated"},
        DamageCase{"WrongSignature", "Kdl4Win language resource file 2\ncodepage 1252\nend 0\n", "signature"},
        DamageCase{"NoCodePage", "Kdl4Win language resource file 1\n5801 x\nend 1\n", "code page"},
        DamageCase{"UnknownCodePage", "Kdl4Win language resource file 1\ncodepage 4711\nend 0\n", "code page"},
        DamageCase{"NumberTwice", kHead + "5801 a\n5801 b\nend 2\n", "occurs twice"},
        DamageCase{"InvalidByte", kHead + "5801 a\x81z\nend 1\n", "not valid in code page 1252"},
        DamageCase{"LoneLeadByte932",
                   "Kdl4Win language resource file 1\ncodepage 932\n5801 \x93\xFA\x96\nend 1\n",
                   "not valid in code page 932"},
        DamageCase{"CarriageReturn", kHead + "5801 a\r\nend 1\n", "line break"},
        DamageCase{"ZeroByte", kHead + std::string("5801 a\0b\nend 1\n", 15), "zero byte"},
        DamageCase{"NoClosingLine", kHead + "5801 a\n", "truncated"},
        DamageCase{"ClosingCountTooSmall", kHead + "5801 a\n5802 b\nend 1\n", "closing count"},
        DamageCase{"DataAfterClosingLine", kHead + "end 0\nx", "after the closing line"},
        DamageCase{"LeadingZero", kHead + "05801 a\nend 1\n", "string number"},
        DamageCase{"NumberOutOfRange", kHead + "65536 a\nend 1\n", "string number"},
        DamageCase{"NegativeNumber", kHead + "-1 a\nend 1\n", "string number"},
        DamageCase{"NoBlank", kHead + "5801\nend 1\n", "string number"},
        DamageCase{"TextTooLong", kHead + "5801 " + std::string(70000, 'x') + "\nend 1\n", "longer than"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(LanguageFile, EveryTruncationIsRefused) {
  LanguageFile file;
  file.code_page = 1252;
  file.texts = {{5801, "Project Setup"}, {5863, " of "}, {5936, "Chars"}};
  const std::string bytes = win::SerializeLanguageFile(file);
  // The longest prefix lacks only the last line break, so "end 3" without it is refused as well.
  for (std::size_t size = 0; size < bytes.size(); ++size)
    EXPECT_THROW(ParseLanguageFile(bytes.substr(0, size)), LanguageFileError) << "prefix of " << size << " bytes";
  EXPECT_NO_THROW(ParseLanguageFile(bytes));
}

TEST(LanguageFile, WritesOnlyWhatItCanReadBack) {
  LanguageFile file;
  file.code_page = 1252;
  file.texts = {{5801, "two\nlines"}};
  EXPECT_THROW(win::SerializeLanguageFile(file), LanguageFileError);
  file.texts = {{5801, "a\x81"}};
  EXPECT_THROW(win::SerializeLanguageFile(file), LanguageFileError);
  file.texts = {{70000, "a"}};
  EXPECT_THROW(win::SerializeLanguageFile(file), LanguageFileError);
  // Text and number are valid again, so only code page 0 can cause the last refusal.
  file.texts = {{1, "a"}};
  file.code_page = 0;
  EXPECT_THROW(win::SerializeLanguageFile(file), LanguageFileError);
}

}  // namespace
