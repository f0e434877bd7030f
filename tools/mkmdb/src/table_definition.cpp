/*
 * Serializes a table's column layout and usage-map pointers into one contiguous buffer, then cuts
 * that buffer into linked pages. The page count is computed from the columns alone, so a caller
 * can get page numbers before the row count and map pointers are known. The size calculation and
 * the serializer must therefore change together, since the count comes from one and the bytes from
 * the other.
 */
#include "table_definition.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

#include "jet_format.h"

namespace mkmdb {
namespace {

constexpr std::size_t kPageHeaderSize = 8;  // type, 1, free space, next definition page
constexpr std::size_t kContentPerPage = jet::kPageSize - kPageHeaderSize;
constexpr std::size_t kBlockSize = 55;  // the fixed block, up to the column descriptors
constexpr std::size_t kColumnSize = 25;
constexpr std::uint8_t kUserTable = 0x4E;
constexpr std::uint8_t kSystemTable = 0x53;
constexpr std::uint8_t kColumnFixed = 0x01;
constexpr std::uint8_t kColumnNullable = 0x02;
constexpr std::uint8_t kCompressedUnicode = 0x01;
constexpr std::uint16_t kGeneralSortOrder = 0x0409;

// Must equal the length Content produces. One column with a two-letter name gives 55 + 25 + (2 +
// 4) + 2 = 88.
std::size_t ContentSize(const std::vector<Column>& columns) {
  std::size_t size = kBlockSize + kColumnSize * columns.size();
  for (const Column& c : columns) size += 2 + 2 * c.name.size();
  return size + 2;  // the end mark of the (empty) column usage-map list
}

std::vector<std::uint8_t> Content(const TableDefinition& d) {
  const std::vector<Column>& columns = *d.columns;
  const auto& layout = d.encoder->layout();
  std::vector<std::uint8_t> out(kBlockSize + kColumnSize * columns.size(), 0);
  // Valid only until the names are appended, because resizing may move the buffer; every write
  // through it comes before that.
  std::uint8_t* b = out.data();
  const std::size_t total = ContentSize(columns);
  jet::Put32(b + 0, static_cast<std::uint32_t>(total));
  jet::Put32(b + 8, d.row_count);
  b[16] = 0x01;
  b[32] = d.system ? kSystemTable : kUserTable;
  jet::Put16(b + 33, static_cast<std::uint32_t>(columns.size()));
  jet::Put16(b + 35, d.encoder->var_count());
  jet::Put16(b + 37, static_cast<std::uint32_t>(columns.size()));
  jet::Put32(b + 47, d.used_pages_map);
  jet::Put32(b + 51, d.free_pages_map);
  for (std::size_t i = 0; i < columns.size(); ++i) {
    std::uint8_t* c = b + kBlockSize + kColumnSize * i;
    const ColumnLayout& l = layout[i];
    const bool textual = l.type == JetType::kText || l.type == JetType::kMemo;
    c[0] = static_cast<std::uint8_t>(l.type);
    jet::Put16(c + 5, static_cast<std::uint32_t>(i));
    jet::Put16(c + 7, l.fixed ? 0 : l.var_index);
    jet::Put16(c + 9, static_cast<std::uint32_t>(i));
    if (textual) jet::Put16(c + 11, kGeneralSortOrder);
    c[15] = static_cast<std::uint8_t>(kColumnNullable | (l.fixed ? kColumnFixed : 0));
    c[16] = textual ? kCompressedUnicode : 0;
    jet::Put16(c + 21, l.fixed ? l.fixed_offset : 0);
    jet::Put16(c + 23, l.size);
  }
  for (const Column& c : columns) {
    const std::size_t at = out.size();
    out.resize(at + 2 + 2 * c.name.size());
    // The length prefix counts bytes, not characters; the high byte of each UTF-16LE unit stays
    // zero from the resize.
    jet::Put16(out.data() + at, static_cast<std::uint32_t>(2 * c.name.size()));
    for (std::size_t k = 0; k < c.name.size(); ++k) {
      out[at + 2 + 2 * k] = static_cast<std::uint8_t>(c.name[k]);  // names are ASCII
    }
  }
  out.push_back(0xFF);
  out.push_back(0xFF);
  return out;
}

}  // namespace

std::size_t TableDefinitionPageCount(const std::vector<Column>& columns) {
  // Rounds up: with 4096-byte pages, 4088 bytes of content take one page and 4089 take two.
  return (ContentSize(columns) + kContentPerPage - 1) / kContentPerPage;
}

void WriteTableDefinition(const TableDefinition& definition, const std::vector<std::uint32_t>& pages,
                          PageFile& file) {
  const std::vector<std::uint8_t> content = Content(definition);
  // A surplus page could put begin past the end of the content, and the unsigned subtraction below
  // would wrap.
  if (pages.size() != TableDefinitionPageCount(*definition.columns)) {
    throw std::logic_error("table definition pages miscounted");
  }
  jet::Page page;
  for (std::size_t k = 0; k < pages.size(); ++k) {
    // The last slice may be shorter than a page, so bytes of the previous slice must not remain
    // behind it.
    std::memset(page, 0, sizeof page);
    const std::size_t begin = k * kContentPerPage;
    const std::size_t size = std::min(kContentPerPage, content.size() - begin);
    page[0] = jet::kPageTableDefinition;
    page[1] = 0x01;
    jet::Put16(page + 2, static_cast<std::uint32_t>(kContentPerPage - size));
    // Each page names its successor and zero ends the chain, so the pages need not be adjacent.
    jet::Put32(page + 4, k + 1 < pages.size() ? pages[k + 1] : 0);
    std::memcpy(page + kPageHeaderSize, content.data() + begin, size);
    file.Write(pages[k], page);
  }
}

}  // namespace mkmdb
