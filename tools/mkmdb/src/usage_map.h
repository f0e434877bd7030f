#pragma once
// Page usage maps: which pages belong to a table (or to the file). A map is a 64-byte row:
// type 0 holds a start page and a bitmap in place; type 1 points to map pages (type 0x05),
// each a bitmap over 32,736 pages, for sets too spread out for type 0.
#include <array>
#include <cstdint>
#include <vector>

#include "jet_format.h"
#include "page_file.h"

namespace mkmdb {

using UsageMap = std::array<std::uint8_t, jet::kUsageMapSize>;

// The map of `pages` (ascending). Map pages a type 1 map needs are allocated in `file` and
// written at once.
UsageMap BuildUsageMap(const std::vector<std::uint32_t>& pages, PageFile& file);

// How many map pages BuildUsageMap allocates for `pages`.
std::size_t UsageMapPagesNeeded(const std::vector<std::uint32_t>& pages);

}  // namespace mkmdb
