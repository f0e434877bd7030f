// The name a status line prints for the stored status text.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "status/status_line.h"

namespace {

// Each index gets its own text, so a wrong lookup shows in the printed name.
std::array<std::string, 20> Names() {
  std::array<std::string, 20> names;
  for (std::size_t i = 0; i < names.size(); ++i) names[i] = "name " + std::to_string(i);
  return names;
}

struct NameCase {
  const char* status_text;
  const char* printed;
};

class StatusNameTest : public ::testing::TestWithParam<NameCase> {};

// Only a whole number from 0 to 19 selects a name, with blanks and a plus sign accepted: " 5 "
// prints "name 5", while "20" comes back as stored.
TEST_P(StatusNameTest, CodesWithANamePrintItOthersTheirStoredText) {
  EXPECT_EQ(reports::status::StatusName(GetParam().status_text, Names()), GetParam().printed);
}

// 0 and 19 are the ends of the array. 70000 and -32769 lie outside the signed 16-bit range and the
// twenty-digit text exceeds 64 bits, yet these too must print unchanged.
INSTANTIATE_TEST_SUITE_P(
    Texts, StatusNameTest,
    ::testing::Values(NameCase{"0", "name 0"}, NameCase{"19", "name 19"}, NameCase{"7", "name 7"},
                      NameCase{" 5 ", "name 5"}, NameCase{"+3", "name 3"},
                      // No name: the stored text itself, nothing for Null.
                      NameCase{"20", "20"}, NameCase{"-1", "-1"}, NameCase{"70000", "70000"},
                      NameCase{"-32769", "-32769"}, NameCase{"99999999999999999999", "99999999999999999999"},
                      NameCase{"", ""}, NameCase{"5.5", "5.5"}, NameCase{"x7", "x7"}, NameCase{"7x", "7x"}));

}  // namespace
