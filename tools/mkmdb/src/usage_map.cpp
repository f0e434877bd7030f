/*
 * Encodes a set of page numbers as a fixed-size map row, in place when the set spans few pages and
 * otherwise through separately allocated bitmap pages. Both functions share the same fit test and
 * window division, so the predicted and allocated page counts agree. Both rely on ascending input.
 */
#include "usage_map.h"

#include <cstring>
#include <stdexcept>

namespace mkmdb {
namespace {

constexpr std::size_t kInlineBits = (jet::kUsageMapSize - 5) * 8;
constexpr std::size_t kBitsPerMapPage = (jet::kPageSize - 4) * 8;
constexpr std::size_t kMaxMapPages = (jet::kUsageMapSize - 1) / 4;

// The span decides, not the count: with 472 inline bits, pages 1000 to 1471 fit, while 1000 and
// 1472 alone do not.
bool FitsInline(const std::vector<std::uint32_t>& pages) {
  return pages.empty() || pages.back() - pages.front() < kInlineBits;
}

}  // namespace

std::size_t UsageMapPagesNeeded(const std::vector<std::uint32_t>& pages) {
  if (FitsInline(pages)) return 0;
  std::size_t count = 0;
  std::size_t last_window = SIZE_MAX;
  for (std::uint32_t p : pages) {
    const std::size_t window = p / kBitsPerMapPage;
    if (window != last_window) ++count, last_window = window;
  }
  return count;
}

UsageMap BuildUsageMap(const std::vector<std::uint32_t>& pages, PageFile& file) {
  UsageMap map{};
  if (FitsInline(pages)) {
    map[0] = 0x00;
    const std::uint32_t start = pages.empty() ? 0 : pages.front();
    jet::Put32(map.data() + 1, start);
    for (std::uint32_t p : pages) {
      const std::uint32_t bit = p - start;
      map[5 + bit / 8] |= static_cast<std::uint8_t>(1u << (bit % 8));
    }
    return map;
  }
  map[0] = 0x01;
  jet::Page bitmap{};
  std::size_t window = pages.front() / kBitsPerMapPage;
  const auto write_window = [&]() {
    // The row has 15 pointer slots, so window 15 would write beyond its 64 bytes.
    if (window >= kMaxMapPages) throw std::length_error("the database is too large for a usage map");
    bitmap[0] = jet::kPageUsageMap;
    bitmap[1] = 0x01;
    const std::uint32_t page = file.Allocate();
    file.Write(page, bitmap);
    jet::Put32(map.data() + 1 + 4 * window, page);
    std::memset(bitmap, 0, sizeof bitmap);
  };
  for (std::uint32_t p : pages) {
    // Windows without pages are skipped and keep a zero pointer.
    if (p / kBitsPerMapPage != window) {
      write_window();
      window = p / kBitsPerMapPage;
    }
    const std::size_t bit = p % kBitsPerMapPage;
    bitmap[4 + bit / 8] |= static_cast<std::uint8_t>(1u << (bit % 8));
  }
  write_window();
  return map;
}

}  // namespace mkmdb
