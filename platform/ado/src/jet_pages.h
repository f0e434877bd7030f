#pragma once
// The Jet 4 page layout the loader and the tables read in place rely on.
#include <cstddef>
#include <cstdint>

namespace ado::detail {

// The first byte of a page: its kind.
inline constexpr unsigned char kDataPageType = 0x01;
inline constexpr unsigned char kDefinitionPageType = 0x02;
// A data page: the definition page of the table owning it at 4, its row count at 12, then the
// offsets of its rows, each row ending where the one before it starts.
inline constexpr std::size_t kPageOwnerOffset = 4;
inline constexpr std::size_t kPageRowCountOffset = 12;
inline constexpr std::size_t kPageRowOffsets = 14;
inline constexpr std::uint16_t kDeletedRow = 0x8000;
inline constexpr std::uint16_t kOverflowRow = 0x4000;
inline constexpr std::uint16_t kRowOffsetMask = 0x1FFF;
// The catalog's own definition.
inline constexpr std::uint32_t kCatalogDefinitionPage = 2;

}  // namespace ado::detail
