/*
 * Checks GUID text both ways: output is upper case in braces, input may be lower case, and text of
 * another shape gives an empty optional.
 */
#include <gtest/gtest.h>

#include "com/guid_text.h"

namespace {

constexpr GUID kSample = {0x0123ABCD, 0x4567, 0x89EF, {0x01, 0x23, 0x45, 0x67, 0x89, 0xAB, 0xCD, 0xEF}};

TEST(GuidText, RoundTripInRegistryForm) {
  EXPECT_EQ(com::GuidToString(kSample), "{0123ABCD-4567-89EF-0123-456789ABCDEF}");
  EXPECT_EQ(com::GuidFromString("{0123abcd-4567-89ef-0123-456789abcdef}"), kSample);
}

TEST(GuidText, RefusesOtherShapes) {
  // Beyond the empty string, each text breaks one rule: no braces, one digit short, a
  // non-hexadecimal G, a plus for a hyphen.
  for (const char* text : {"", "0123ABCD-4567-89EF-0123-456789ABCDEF", "{0123ABCD-4567-89EF-0123-456789ABCDE}",
                           "{0123ABCD-4567-89EF-0123-456789ABCDEG}", "{0123ABCD+4567-89EF-0123-456789ABCDEF}"}) {
    EXPECT_EQ(com::GuidFromString(text), std::nullopt) << text;
  }
}

}  // namespace
