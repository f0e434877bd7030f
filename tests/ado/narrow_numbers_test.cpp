// A decoded column keeps its numbers in as few bytes as the largest needs, and reads every one
// back as it was given, also across the step to a wider form, taken whole, and once on disk.
#include "narrow_numbers.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

using ado::detail::NarrowNumbers;
using ado::detail::SealedBlocks;

TEST(NarrowNumbers, ReadsBackWhatWasGivenInTheNarrowestWidth) {
  constexpr std::uint32_t kMinus1 = 0xFFFFFFFF;  // true, or a Null text
  struct Case {
    const char* what;
    std::vector<std::uint32_t> values;
    unsigned width;
  };
  const Case cases[] = {
      {"flags", {0, kMinus1, kMinus1, 0, kMinus1}, 1},
      {"small numbers up to a byte", {0, 17, 254, kMinus1}, 1},
      {"a byte exceeded last", {3, 254, 1, 255}, 2},
      {"two bytes", {1031, 1049, 0, kMinus1, 65534}, 2},
      {"two bytes exceeded last", {1, 300, 65535}, 4},
      {"other negative numbers", {5, 0xFFFFFFFE}, 4},
      {"large text numbers", {0, 70000, kMinus1, 2}, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (const bool reserved : {false, true}) {
      NarrowNumbers numbers;
      if (reserved) numbers.reserve(c.values.size() * 3);
      // Many values before the widening one, so that a copy to the wider form is seen.
      std::vector<std::uint32_t> given;
      for (int round = 0; round < 3; ++round) {
        for (std::size_t i = 0; i + 1 < c.values.size(); ++i) given.push_back(c.values[i]);
      }
      given.push_back(c.values.back());
      for (const std::uint32_t v : given) numbers.push_back(v);
      ASSERT_EQ(numbers.size(), given.size());
      EXPECT_EQ(numbers.width(), c.width);
      for (std::size_t i = 0; i < given.size(); ++i) EXPECT_EQ(numbers[i], given[i]) << "at " << i;

      const NarrowNumbers taken = NarrowNumbers::Of(given);
      EXPECT_EQ(taken.width(), c.width);
      EXPECT_TRUE(taken == numbers);

      // Enough of them to fill several blocks, one kept in memory at a time.
      auto blocks = SealedBlocks::Open(1);
      ASSERT_NE(blocks, nullptr);
      NarrowNumbers many;
      for (std::size_t i = 0; i < 10000; ++i) many.push_back(given[i % given.size()]);
      many.Seal(*blocks);
      EXPECT_TRUE(many.sealed());
      EXPECT_GT(blocks->blocks(), 1u);
      for (std::size_t i = 0; i < many.size(); i += 7) ASSERT_EQ(many[i], given[i % given.size()]) << "at " << i;
    }
  }
}

TEST(NarrowNumbers, FillSetsEveryNumberSoFar) {
  NarrowNumbers numbers;
  for (const std::uint32_t v : {1u, 70000u, 3u}) numbers.push_back(v);
  numbers.Fill(0xFFFFFFFF);
  EXPECT_EQ(numbers.width(), 1u);
  numbers.push_back(8);
  ASSERT_EQ(numbers.size(), 4u);
  EXPECT_EQ(numbers[0], 0xFFFFFFFF);
  EXPECT_EQ(numbers[2], 0xFFFFFFFF);
  EXPECT_EQ(numbers[3], 8u);
}

}  // namespace
