#include "long_value_pages.h"

#include <cstdint>

#include "jet_header.h"
#include "jet_values.h"

namespace ado::detail {
namespace {

constexpr std::size_t kPointerSize = 12;
constexpr std::uint32_t kLongValueInline = 0x80000000;
constexpr std::uint32_t kLongValueSinglePage = 0x40000000;

// In a data page: the number of rows, then the start of each (its low 13 bits an offset).
constexpr std::size_t kRowCountOffset = 12;
constexpr std::uint16_t kRowOffsetMask = 0x1FFF;

}  // namespace

bool LongValueInsideFile(std::span<const unsigned char> pointer, std::span<const unsigned char> file) {
  if (pointer.size() < kPointerSize) return false;
  const auto header = ReadLittleEndian<std::uint32_t>(pointer.data());
  if (header & kLongValueInline) return true;
  const std::size_t pages = file.size() / kJet4PageSize;
  std::uint32_t page_row = ReadLittleEndian<std::uint32_t>(pointer.data() + 4);
  // A chain visits each page at most once per row it has; more steps than rows in the file is a loop.
  for (std::size_t step = 0; step <= pages * 256; ++step) {
    const std::uint32_t page = page_row >> 8;
    const unsigned row = page_row & 0xFF;
    if (page == 0 || page >= pages) return false;
    const unsigned char* p = file.data() + static_cast<std::size_t>(page) * kJet4PageSize;
    if (row >= ReadLittleEndian<std::uint16_t>(p + kRowCountOffset)) return false;
    const std::size_t entry = kRowCountOffset + 2 + 2 * row;
    if (entry + 2 > kJet4PageSize) return false;
    const std::size_t start = ReadLittleEndian<std::uint16_t>(p + entry) & kRowOffsetMask;
    if (header & kLongValueSinglePage) return start < kJet4PageSize;
    if (start + 4 > kJet4PageSize) return false;
    page_row = ReadLittleEndian<std::uint32_t>(p + start);  // each row of a chain begins with the next one's place
    if (page_row == 0) return true;
  }
  return false;
}

}  // namespace ado::detail
