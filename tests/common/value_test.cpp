#include "common/value.h"

#include <gtest/gtest.h>

namespace {

struct TextCase {
  common::Value value;
  const char* text;
};

TEST(ValueText, AsAnAutomationConversionGivesIt) {
  const TextCase cases[] = {
      {common::Null{}, ""},
      {std::int64_t{0}, "0"},
      {std::int64_t{-42}, "-42"},
      {std::int64_t{9007199254740993}, "9007199254740993"},
      {94.0, "94"},
      {-0.0, "0"},
      {0.1, "0.1"},
      {12.5, "12.5"},
      {100.0, "100"},
      {450.0, "450"},
      {-2500.0, "-2500"},
      {1e14, "100000000000000"},
      {999999999999999.0, "999999999999999"},
      {-31520.0, "-31520"},
      {1e15, "1E+15"},
      {0.0001, "0.0001"},
      {0.00001, "1E-05"},
      {1.0 / 3.0, "0.333333333333333"},
      {2.0 / 3.0, "0.666666666666667"},
      {123456789012345678.0, "1.23456789012346E+17"},
      {1e20, "1E+20"},
      {1.5e-7, "1.5E-07"},
      {0.1 + 0.2, "0.3"},
      {true, "True"},
      {false, "False"},
      {std::string("O'Neil"), "O'Neil"},
  };
  for (const auto& c : cases) EXPECT_EQ(common::ToText(c.value), c.text);
}

}  // namespace
