// Whether a long value's pointer stays inside the file, on hand-made pages.
#include "long_value_pages.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

// Page n starts at byte n * 4096.
constexpr std::size_t kPage = 4096;

// Low byte first: 4000 is 0x0FA0 and is stored as A0 0F. The vector must already reach past the
// last byte written, as nothing here grows it.
void Put16(std::vector<unsigned char>& b, std::size_t at, unsigned v) {
  b[at] = static_cast<unsigned char>(v);
  b[at + 1] = static_cast<unsigned char>(v >> 8);
}
void Put32(std::vector<unsigned char>& b, std::size_t at, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) b[at + static_cast<std::size_t>(i)] = static_cast<unsigned char>(v >> (8 * i));
}

// Four pages; pages 2 and 3 are long-value pages with rows whose first four bytes name the next
// row of their chain: 2/0 -> 3/0 -> end, 2/1 -> itself, 3/1 -> page 9 (past the end).
std::vector<unsigned char> File() {
  std::vector<unsigned char> file(4 * kPage);
  // Lays out one page: the type byte, the row count at offset 12, then from offset 14 a two-byte
  // start offset for each row. The rows themselves sit near the page's end, at 4000 and 3900.
  const auto rows = [&](std::size_t page, std::vector<std::pair<unsigned, std::uint32_t>> starts_and_next) {
    const std::size_t p = page * kPage;
    file[p] = 0x01;
    Put16(file, p + 12, static_cast<unsigned>(starts_and_next.size()));
    for (std::size_t r = 0; r < starts_and_next.size(); ++r) {
      Put16(file, p + 14 + 2 * r, starts_and_next[r].first);
      Put32(file, p + starts_and_next[r].first, starts_and_next[r].second);
    }
  };
  // A row address holds the page above the low byte and the row in it: 2u << 8 | 1 is page 2, row
  // 1. Zero ends a chain.
  rows(2, {{4000, 3u << 8}, {3900, 2u << 8 | 1}});
  rows(3, {{4000, 0}, {3900, 9u << 8}});
  return file;
}

// The top two bits of the header choose the kind: 0x80000000 is inline, 0x40000000 is a single
// page, neither is a chain. The bits below give the length.
std::vector<unsigned char> Pointer(std::uint32_t header, std::uint32_t page_row) {
  std::vector<unsigned char> p(12);
  Put32(p, 0, header);
  Put32(p, 4, page_row);
  return p;
}

TEST(LongValueInsideFile, FollowsTheChainToItsEnd) {
  const std::vector<unsigned char> file = File();
  struct Case {
    const char* name;
    std::vector<unsigned char> pointer;
    bool inside;
  };
  // The inline case carries a page far outside the file, so it passes only if that address is
  // ignored. The chain into itself must be noticed, or the walk would not end.
  const Case cases[] = {
      {"inline", Pointer(0x80000000u | 20, 0xFFFFFF00u), true},
      {"one page, a row it has", Pointer(0x40000000u | 96, 3u << 8 | 1), true},
      {"one page, past the end", Pointer(0x40000000u | 96, 4u << 8), false},
      {"one page, a row it lacks", Pointer(0x40000000u | 96, 3u << 8 | 2), false},
      {"one page, the header page", Pointer(0x40000000u | 96, 0), false},
      {"chain of two pages", Pointer(5000, 2u << 8), true},
      {"chain into itself", Pointer(5000, 2u << 8 | 1), false},
      {"chain leaving the file", Pointer(5000, 3u << 8 | 1), false},
      {"chain starting past the end", Pointer(5000, 77u << 8), false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ado::detail::LongValueInsideFile(c.pointer, file), c.inside) << c.name;
  }
  // Four bytes have room for the header but not for the row address that follows it.
  EXPECT_FALSE(ado::detail::LongValueInsideFile(std::vector<unsigned char>(4), file)) << "short pointer";
}

}  // namespace
