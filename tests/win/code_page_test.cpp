/*
 * Checks the conversion between Windows ANSI bytes and UTF-8, the choice of a code page for a
 * locale id, and the locale kept for each thread. The first two are driven by tables of cases. For
 * damaged bytes the lenient conversion still gives a text while the strict one gives no value, and
 * each conversion case states both outcomes.
 */
#include <gtest/gtest.h>

#include <thread>

#include "win/code_page.h"
#include "win/thread_locale.h"

namespace {

struct LcidCase {
  std::int32_t lcid;
  unsigned code_page;
};

class AnsiCodePage : public testing::TestWithParam<LcidCase> {};

TEST_P(AnsiCodePage, OfLocale) { EXPECT_EQ(win::AnsiCodePageOfLcid(GetParam().lcid), GetParam().code_page); }

// The low ten bits of a locale id name the language, the rest the variant. 2074 (0x081A) and 3098
// (0x0C1A) share 0x1A yet need 1250 and 1251, so the language part alone cannot decide. The cases
// are numbered, not named: 1033 is case 0, and one put in the middle renumbers those after it.
INSTANTIATE_TEST_SUITE_P(
    Locales, AnsiCodePage,
    testing::Values(
        // the five user-interface languages and other Western locales
        LcidCase{1033, 1252}, LcidCase{1036, 1252}, LcidCase{1031, 1252}, LcidCase{1034, 1252},
        LcidCase{1040, 1252}, LcidCase{2057, 1252}, LcidCase{3082, 1252}, LcidCase{1043, 1252},
        LcidCase{1041, 932},
        // the character-count source languages
        LcidCase{2052, 936}, LcidCase{4100, 936}, LcidCase{1028, 950}, LcidCase{3076, 950},
        LcidCase{1042, 949}, LcidCase{2066, 1361}, LcidCase{1054, 874}, LcidCase{1066, 1258},
        // the other ANSI code pages, including languages split by script
        LcidCase{1045, 1250}, LcidCase{2074, 1250}, LcidCase{1049, 1251}, LcidCase{3098, 1251},
        LcidCase{1032, 1253}, LcidCase{1055, 1254}, LcidCase{1091, 1254}, LcidCase{2115, 1251},
        LcidCase{1037, 1255}, LcidCase{1025, 1256}, LcidCase{1061, 1257},
        // the system default, and a locale without an ANSI code page of its own (Hindi)
        LcidCase{0, 1252}, LcidCase{1081, 1252}));

struct ConversionCase {
  const char* name;
  std::string bytes;
  unsigned code_page;
  std::string utf8;  // what the lenient conversion gives
  bool valid;
};

class AnsiConversion : public testing::TestWithParam<ConversionCase> {};

TEST_P(AnsiConversion, ToUtf8) {
  const ConversionCase& c = GetParam();
  EXPECT_EQ(win::AnsiToUtf8(c.bytes, c.code_page), c.utf8);
  auto strict = win::AnsiToUtf8Strict(c.bytes, c.code_page);
  // Stops here on a mismatch, so that an empty optional is not dereferenced below.
  ASSERT_EQ(strict.has_value(), c.valid);
  if (c.valid) {
    EXPECT_EQ(*strict, c.utf8);
    // Valid bytes must also survive the way back unchanged.
    EXPECT_EQ(win::Utf8ToAnsiStrict(c.utf8, c.code_page), c.bytes);
  }
}

// In BackslashTrailByte932 the first byte 5C belongs to the two-byte character 83 5C, while the
// next 5C is a real backslash. Byte 81 is undefined in 1252 and 82 lacks its second byte in 932;
// each becomes U+FFFD, EF BF BD in UTF-8.
INSTANTIATE_TEST_SUITE_P(
    Texts, AnsiConversion,
    testing::Values(ConversionCase{"Ascii", "Total", 1252, "Total", true},
                    ConversionCase{"Empty", "", 932, "", true},
                    ConversionCase{"Accents1252", "\xC9t\xE9", 1252, "\xC3\x89t\xC3\xA9", true},
                    ConversionCase{"Euro1252", "\x80", 1252, "\xE2\x82\xAC", true},
                    ConversionCase{"Kanji932", "\x93\xFA\x96\x7B", 932, "\xE6\x97\xA5\xE6\x9C\xAC", true},
                    ConversionCase{"HalfWidthKatakana932", "\xB1", 932, "\xEF\xBD\xB1", true},
                    ConversionCase{"BackslashTrailByte932", "\x83\x5C\\n", 932, "\xE3\x82\xBD\\n", true},
                    ConversionCase{"Cyrillic1251", "\xCC\xE8\xF0", 1251, "\xD0\x9C\xD0\xB8\xD1\x80", true},
                    ConversionCase{"Undefined1252", "a\x81z", 1252, "a\xEF\xBF\xBDz", false},
                    ConversionCase{"LoneLeadByte932", "a\x82", 932, "a\xEF\xBF\xBD", false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(AnsiConversion, RefusesCharactersMissingFromTheCodePage) {
  EXPECT_FALSE(win::Utf8ToAnsiStrict("\xE6\x97\xA5", 1252));  // a kanji in Western
  EXPECT_FALSE(win::Utf8ToAnsiStrict("\xC3\xA9\xFF", 1252));  // not UTF-8 at all
  EXPECT_FALSE(win::AnsiToUtf8Strict("x", 12345));            // no such code page
  // As a locale id 0 gives 1252 above, but as a code page it is refused.
  EXPECT_FALSE(win::IsSupportedCodePage(0));
  EXPECT_TRUE(win::IsSupportedCodePage(932));
}

TEST(ThreadLocale, BelongsToTheThread) {
  // Holds only while no earlier test has set a locale on the main thread.
  EXPECT_EQ(win::GetThreadLocale(), win::kSystemDefaultLcid);
  win::SetThreadLocale(1036);
  std::int32_t seen_by_other = 0;
  std::thread other([&] {
    seen_by_other = win::GetThreadLocale();
    win::SetThreadLocale(1041);
  });
  other.join();
  EXPECT_EQ(seen_by_other, win::kSystemDefaultLcid);
  EXPECT_EQ(win::GetThreadLocale(), 1036);
}

}  // namespace
