/*
 * Checks the memory layout and ownership rules of BSTR strings: a byte count before the text, a
 * zero after it, and lengths taken from the count rather than by searching for the zero. Each test
 * frees what it allocates, or ends with a null string.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>

#include "com/bstr.h"

namespace {

// The pointer addresses the text, so the count lies four bytes before it. memcpy reads it without
// breaking the aliasing rules.
std::uint32_t Prefix(BSTR b) {
  std::uint32_t prefix;
  std::memcpy(&prefix, reinterpret_cast<const char*>(b) - 4, 4);
  return prefix;
}

TEST(Bstr, LayoutIsLengthPrefixAndZeroTerminator) {
  BSTR b = SysAllocString(u"abc");
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(Prefix(b), 6u);
  EXPECT_EQ(SysStringLen(b), 3u);
  EXPECT_EQ(SysStringByteLen(b), 6u);
  EXPECT_EQ(std::u16string(b), u"abc");
  EXPECT_EQ(b[3], u'\0');
  SysFreeString(b);
}

// The second u16string is built with the length; from the pointer alone it would stop at the
// embedded zero.
TEST(Bstr, LengthCountsEmbeddedZeros) {
  const char16_t text[] = {u'a', 0, u'b'};
  BSTR b = SysAllocStringLen(text, 3);
  EXPECT_EQ(SysStringLen(b), 3u);
  EXPECT_EQ(std::u16string(b, SysStringLen(b)), std::u16string(text, 3));
  SysFreeString(b);
}

// A null BSTR counts as an empty string and may be freed, yet allocating from empty text gives a
// real, non-null string.
TEST(Bstr, NullAndEmpty) {
  EXPECT_EQ(SysAllocString(nullptr), nullptr);
  EXPECT_EQ(SysStringLen(nullptr), 0u);
  EXPECT_EQ(SysStringByteLen(nullptr), 0u);
  SysFreeString(nullptr);
  BSTR empty = SysAllocString(u"");
  ASSERT_NE(empty, nullptr);
  EXPECT_EQ(SysStringLen(empty), 0u);
  SysFreeString(empty);
  BSTR zeros = SysAllocStringLen(nullptr, 4);
  EXPECT_EQ(SysStringLen(zeros), 4u);
  EXPECT_EQ(zeros[0], 0);
  SysFreeString(zeros);
}

// Three bytes make one whole character, 3 / 2 = 1. The two zero bytes at offsets 3 and 4 follow
// the odd byte directly.
TEST(Bstr, OddByteLengthKeepsAZeroTerminator) {
  BSTR b = SysAllocStringByteLen("xyz", 3);
  EXPECT_EQ(SysStringByteLen(b), 3u);
  EXPECT_EQ(SysStringLen(b), 1u);
  EXPECT_EQ(reinterpret_cast<const char*>(b)[3], 0);
  EXPECT_EQ(reinterpret_cast<const char*>(b)[4], 0);
  SysFreeString(b);
}

// The source, b + 6, lies inside the string being replaced, so its text must be copied before the
// old block goes. The last call leaves b null, so nothing remains to be freed.
TEST(Bstr, ReallocateFromAPartOfItself) {
  BSTR b = SysAllocString(u"hello world");
  ASSERT_TRUE(SysReAllocStringLen(&b, b + 6, 5));
  EXPECT_EQ(std::u16string(b), u"world");
  ASSERT_TRUE(SysReAllocString(&b, u"x"));
  EXPECT_EQ(SysStringLen(b), 1u);
  ASSERT_TRUE(SysReAllocString(&b, nullptr));
  EXPECT_EQ(b, nullptr);
}

}  // namespace
