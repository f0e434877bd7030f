// Blocks kept on disk come back as they were written, whichever memory still holds.
#include "sealed_blocks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <vector>

#include "file_size_limit.h"
#include "narrow_numbers.h"

namespace {

using ado::detail::SealedBlocks;

std::vector<unsigned char> Content(std::uint32_t block, std::size_t size) {
  std::vector<unsigned char> bytes(size);
  std::mt19937 rng(block);
  for (auto& b : bytes) b = static_cast<unsigned char>(rng());
  return bytes;
}

TEST(SealedBlocks, ReadBackAsWrittenWhateverMemoryHolds) {
  // Memory for them is taken 64 blocks at a time: 70 ends on a short piece.
  for (const std::size_t kept : {std::size_t{1}, std::size_t{4}, std::size_t{64}, std::size_t{70}}) {
    SCOPED_TRACE(kept);
    auto blocks = SealedBlocks::Open(kept);
    ASSERT_NE(blocks, nullptr);
    // In runs of one, two and three blocks, as numbers of different sizes are sealed.
    constexpr std::uint32_t kBlocks = 150;
    for (std::uint32_t b = 0; b < kBlocks;) {
      const std::uint32_t run = std::min<std::uint32_t>(1 + b % 3, kBlocks - b);
      std::vector<unsigned char> bytes;
      for (std::uint32_t k = b; k < b + run; ++k) {
        const std::size_t size = k == kBlocks - 1 ? 100 : SealedBlocks::kBlockSize;  // the last one short
        const auto content = Content(k, size);
        bytes.insert(bytes.end(), content.begin(), content.end());
      }
      EXPECT_EQ(blocks->Append(bytes.data(), bytes.size()), b);
      b += run;
    }
    EXPECT_EQ(blocks->blocks(), kBlocks);
    std::mt19937 rng(7);
    for (int read = 0; read < 1500; ++read) {
      // Mostly the blocks just read, as statements come back to them, now and then any other.
      const std::uint32_t b = read % 5 ? static_cast<std::uint32_t>(read / 10 % kBlocks) : rng() % kBlocks;
      const std::size_t size = b == kBlocks - 1 ? 100 : SealedBlocks::kBlockSize;
      const auto content = Content(b, size);
      const unsigned char* got = blocks->Block(b);
      ASSERT_EQ(std::memcmp(got, content.data(), size), 0) << "block " << b;
      for (std::size_t i = size; i < SealedBlocks::kBlockSize; ++i) ASSERT_EQ(got[i], 0) << "block " << b;
    }
  }
}

// A temporary folder that fills part way through: the numbers stay in memory, whole, and what
// is sealed after comes from numbers not used before.
TEST(SealedBlocks, NumbersStayInMemoryWhenTheFolderIsFull) {
  auto blocks = SealedBlocks::Open(2);
  ASSERT_NE(blocks, nullptr);
  ado::detail::NarrowNumbers numbers;
  for (std::uint32_t i = 0; i < 3072; ++i) numbers.push_back(i * 70000);  // four bytes each: 12 blocks
  {
    const test_support::FileSizeLimit limit(2 * SealedBlocks::kBlockSize);
    numbers.Seal(*blocks);
  }
  EXPECT_FALSE(numbers.sealed());
  for (std::uint32_t i = 0; i < 3072; ++i) ASSERT_EQ(numbers[i], i * 70000) << "at " << i;
  const unsigned char byte = 9;
  const auto next = blocks->Append(&byte, 1);
  ASSERT_TRUE(next);
  EXPECT_EQ(*next, 12u);  // none of the numbers the failed seal took
  EXPECT_EQ(blocks->Block(*next)[0], 9);
}

TEST(SealedBlocks, NothingToSealIsNoBlock) {
  auto blocks = SealedBlocks::Open(2);
  ASSERT_NE(blocks, nullptr);
  const unsigned char byte = 1;
  EXPECT_FALSE(blocks->Append(&byte, 0));
  EXPECT_EQ(blocks->blocks(), 0u);
  EXPECT_EQ(blocks->Append(&byte, 1), 0u);
  EXPECT_EQ(blocks->Block(0)[0], 1);
}

}  // namespace
