#pragma once
// Constants of the Jet 4 file format that more than one part of the writer needs.
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace mkmdb::jet {

constexpr std::size_t kPageSize = 4096;
constexpr std::uint8_t kPageHeader = 0x00;
constexpr std::uint8_t kPageData = 0x01;
constexpr std::uint8_t kPageTableDefinition = 0x02;
constexpr std::uint8_t kPageUsageMap = 0x05;

// Data and long-value pages: type, 1, free space, owner (tdef page or "LVAL"), stamp, row count.
constexpr std::size_t kDataRowCountOffset = 12;
constexpr std::size_t kDataHeaderSize = 14;
constexpr std::size_t kMaxRowSize = kPageSize - kDataHeaderSize - 2;  // one row alone on a page
constexpr int kMaxRowsPerPage = 255;  // the row number of a page/row pointer is one byte

// A page holding the usage maps; maps are rows of this fixed size.
constexpr std::size_t kUsageMapSize = 64;

// The largest Jet 4 file: 2 GB.
constexpr std::uint32_t kMaxPages = 0x80000000u / kPageSize;

using Page = std::uint8_t[kPageSize];

inline void Put16(std::uint8_t* p, std::uint32_t v) {
  p[0] = static_cast<std::uint8_t>(v);
  p[1] = static_cast<std::uint8_t>(v >> 8);
}
inline void Put32(std::uint8_t* p, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) p[i] = static_cast<std::uint8_t>(v >> (8 * i));
}
inline void PutDouble(std::uint8_t* p, double d) {
  std::uint64_t bits;
  std::memcpy(&bits, &d, sizeof bits);
  for (int i = 0; i < 8; ++i) p[i] = static_cast<std::uint8_t>(bits >> (8 * i));
}

// A pointer to a row: page number in the upper three bytes, row number in the lowest.
inline std::uint32_t PageRow(std::uint32_t page, int row) {
  return (page << 8) | static_cast<std::uint32_t>(row);
}

}  // namespace mkmdb::jet
