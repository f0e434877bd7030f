/*
 * Turns encoded memo text into the field kept in the row, choosing the storage form by length
 * alone. Text that leaves the row goes through a page builder owned by this class, so long-value
 * pages never mix with table rows. Flush must follow the last Store, or the page still being
 * filled does not reach the file.
 */
#include "long_value_writer.h"

#include "jet_format.h"

namespace mkmdb {
namespace {

// The top bits of the length word tell the form; a chain sets neither.
constexpr std::uint32_t kInline = 0x80000000u;
constexpr std::uint32_t kSingleRow = 0x40000000u;
constexpr std::size_t kChainLinkSize = 4;  // a chained row starts with the pointer to the next

}  // namespace

LongValueWriter::LongValueWriter(PageFile& file) : pages_(file, RowPageBuilder::Kind::kLongValue, 0) {}

void LongValueWriter::Store(std::span<const std::uint8_t> data, std::vector<std::uint8_t>& field) {
  const std::size_t at = field.size();
  field.resize(at + kFieldSize, 0);
  const auto length = static_cast<std::uint32_t>(data.size());
  if (data.size() <= kMaxInline) {
    jet::Put32(field.data() + at, length | kInline);
    field.insert(field.end(), data.begin(), data.end());
    return;
  }
  if (data.size() <= jet::kMaxRowSize) {
    const std::uint32_t where = pages_.Add(data);
    jet::Put32(field.data() + at, length | kSingleRow);
    jet::Put32(field.data() + at + 4, where);
    return;
  }
  // A chain: written last piece first, so that each piece can point to the one after it.
  constexpr std::size_t kPiece = jet::kMaxRowSize - kChainLinkSize;
  // Rounds up: a piece holds 4076 bytes, so 10000 bytes make three pieces of 4076, 4076 and 1848.
  // The 1848-byte piece is stored first, with 0 as its link to mark the end.
  const std::size_t pieces = (data.size() + kPiece - 1) / kPiece;
  std::uint32_t next = 0;
  for (std::size_t k = pieces; k-- > 0;) {
    const std::size_t begin = k * kPiece;
    const std::size_t size = std::min(kPiece, data.size() - begin);
    chunk_.assign(kChainLinkSize, 0);
    jet::Put32(chunk_.data(), next);
    chunk_.insert(chunk_.end(), data.begin() + static_cast<std::ptrdiff_t>(begin),
                  data.begin() + static_cast<std::ptrdiff_t>(begin + size));
    next = pages_.Add(chunk_);
  }
  // After the loop `next` points to the first piece, where reading starts.
  jet::Put32(field.data() + at, length);
  jet::Put32(field.data() + at + 4, next);
}

}  // namespace mkmdb
