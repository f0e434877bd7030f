/*
 * Checks how values become text, first with a fixed table and then with a large set of doubles.
 * For those, the expected value and digit count are worked out independently with to_chars and
 * from_chars, and DoubleToText has to match both.
 */
#include "common/value.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <vector>

namespace {

struct TextCase {
  common::Value value;
  const char* text;
};

TEST(ValueText, AsAnAutomationConversionGivesIt) {
  // Doubles are cut to 15 significant digits, so 0.1 + 0.2 gives 0.3, while integers keep all of
  // theirs. Exponent form starts at 1E+15 and is also used for 0.00001, though 0.0001 is still
  // written out. Negative zero loses its sign.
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

// The significant digits of a text as DoubleToText writes it ("-1.25E+20" -> 3).
std::size_t SignificantDigits(const std::string& text) {
  std::string digits;
  for (char c : text.substr(0, text.find('E')))
    if (c >= '0' && c <= '9') digits += c;
  // Leading zeros only place the point: 0.0001 has one significant digit.
  digits.erase(0, digits.find_first_not_of('0'));
  if (text.find('.') != std::string::npos || text.find('E') != std::string::npos) return digits.size();
  // "-2500" gives 2, as the last digit other than zero is the second.
  return digits.find_last_not_of('0') + 1;  // a whole number's trailing zeros are its magnitude
}

// Over the whole range of doubles: the text reads back as the value rounded to 15 significant
// digits and has no more digits than the briefest text of that rounded value.
TEST(ValueText, DoublesAreTheirFifteenDigitRoundingWrittenBriefly) {
  // The fixed seed makes a failure repeatable.
  std::mt19937_64 random(20261226);
  std::vector<double> values = {std::numeric_limits<double>::max(), std::numeric_limits<double>::min(),
                                std::numeric_limits<double>::denorm_min(), 9.999999999999999e22, 1e308,
                                9.99999999999999e307, 2.2250738585072014e-308, 6.27940470475276};
  for (int i = 0; i < 200000; ++i) {
    double d;
    const std::uint64_t bits = random();
    // Random bit patterns reach tiny and huge exponents alike; infinities and NaNs are dropped
    // below.
    std::memcpy(&d, &bits, sizeof d);
    if (std::isfinite(d)) values.push_back(d);
    // Adds decimals of everyday size, which random bits rarely produce.
    values.push_back(static_cast<double>(random() % 100000000) / std::pow(10.0, static_cast<double>(random() % 12)));
  }
  for (const double d : values) {
    // Zero and whole numbers below 1e15 are left to the table above.
    if (d == 0 || (std::abs(d) < 1e15 && d == std::trunc(d))) continue;
    char buf[64];
    // Starts as d because from_chars leaves it unchanged when the number is out of range. That
    // happens for the largest double, whose 15-digit rounding, 1.79769313486232e308, is too big.
    double rounded = d;
    // Precision 14 means one digit before the point and 14 after it, 15 in total.
    std::from_chars(buf, std::to_chars(buf, buf + sizeof buf, d, std::chars_format::scientific, 14).ptr, rounded);
    const char* const begin = buf;
    // Without a precision, to_chars writes the shortest text that reads back as the same value.
    const char* const end = std::to_chars(buf, buf + sizeof buf, rounded, std::chars_format::scientific).ptr;
    // Counts the characters before the exponent, less sign and point: "-1.25e+20" gives 5 - 1 - 1
    // = 3.
    const std::size_t briefest = static_cast<std::size_t>(std::find(begin, end, 'e') - begin) - (buf[0] == '-') -
                                 (std::find(begin, end, '.') != end);

    const std::string text = common::DoubleToText(d);
    double read = 0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), read);
    // The whole text must be a number, with nothing left over.
    ASSERT_EQ(result.ptr, text.data() + text.size()) << text;
    ASSERT_EQ(read, rounded) << text;
    ASSERT_EQ(SignificantDigits(text), briefest) << text;
  }
}

}  // namespace
