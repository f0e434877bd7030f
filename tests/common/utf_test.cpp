/*
 * Checks conversion between UTF-8 and UTF-16, including broken input, which gives replacement
 * characters instead of an error.
 */
#include "common/utf.h"

#include <gtest/gtest.h>

namespace {

TEST(Utf, RoundTripsEveryPlane) {
  // Contains sequences of one to four bytes; the last character needs a surrogate pair in UTF-16.
  const std::string text = "Apfel \xC3\x84pfel \xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E \xF0\x9F\x98\x80";
  const std::u16string wide = common::Utf8ToUtf16(text);
  EXPECT_EQ(wide, u"Apfel \u00C4pfel \u65E5\u672C\u8A9E \U0001F600");
  EXPECT_EQ(common::Utf16ToUtf8(wide), text);
}

TEST(Utf, ReplacesBrokenInput) {
  struct Case {
    std::string utf8;
    std::u16string wide;
  };
  // Broken bytes are replaced one by one, so the three-byte surrogate gives three marks, and a
  // valid character after a bad lead byte is kept.
  const Case cases[] = {
      {"a\xC3", u"a\uFFFD"},                 // cut sequence at the end
      {"\xC3(", u"\uFFFD("},                 // bad continuation
      {"\xC0\xAF", u"\uFFFD\uFFFD"},         // overlong
      {"\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD"},  // surrogate
      {"\xFF", u"\uFFFD"},
  };
  for (const auto& c : cases) EXPECT_EQ(common::Utf8ToUtf16(c.utf8), c.wide);
  EXPECT_EQ(common::Utf16ToUtf8(u"\xD800x"), "\xEF\xBF\xBDx");
}

}  // namespace
