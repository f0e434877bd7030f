/*
 * Packs pages of cells into a spool file and unpacks them again, each page being a fixed header
 * followed by its packed cells. Writing comes first: WritePage appends pages until EndWriting
 * flushes the file, after which WritePage throws and ReadPage is allowed. Rows are stored as
 * differences that start over with each page, so a page can be decoded from its position alone.
 * ReadPage changes nothing in the spool object and decodes into the caller's buffers.
 */
#include "cell_spool.h"

#include <cstring>
#include <stdexcept>

#include "shared_strings.h"

namespace reporting::detail {
namespace {

constexpr std::uint8_t kNumber = 1;
constexpr std::uint8_t kWholeText = 2;  // the text itself follows: its size, its bytes

struct PageHeader {
  std::uint32_t cells;
  std::uint32_t bytes;  // of the cells after it
  std::uint32_t first_row;
};

bool KeptWhole(const PageCell& cell) { return !cell.is_number && cell.text.size() > kMaxCellText; }

// Cells are written with variable-length numbers: most rows, columns, fonts and string indexes
// are small, so a cell takes about ten bytes.
void PutNumber(std::vector<char>& out, std::uint64_t value) {
  // Seven bits go into a byte, lowest first, and the top bit says that more follow: 300 becomes
  // 0xAC 0x02.
  for (; value >= 0x80; value >>= 7) out.push_back(static_cast<char>(value | 0x80));
  out.push_back(static_cast<char>(value));
}

// Folds the sign into the lowest bit so that small negative numbers stay short: -3 is stored as 5
// and 3 as 6. Unfolded, -3 would take ten bytes.
void PutSigned(std::vector<char>& out, std::int64_t value) {
  PutNumber(out, (static_cast<std::uint64_t>(value) << 1) ^ static_cast<std::uint64_t>(value >> 63));
}

class Reader {
 public:
  Reader(const char* at, const char* end) : at_(at), end_(end) {}

  std::uint64_t Number() {
    std::uint64_t value = 0;
    // Ten bytes cover 64 bits, so a tenth byte that still announces another one is an error.
    for (int shift = 0; shift < 64; shift += 7) {
      const auto byte = static_cast<unsigned char>(Byte());
      value |= static_cast<std::uint64_t>(byte & 0x7F) << shift;
      if (!(byte & 0x80)) return value;
    }
    throw std::logic_error("a cell spool with a number too long");
  }
  std::int64_t Signed() {
    const std::uint64_t value = Number();
    // Undoes PutSigned: 5 splits into 2 and a set low bit, and 2 ^ -1 is -3.
    return static_cast<std::int64_t>(value >> 1) ^ -static_cast<std::int64_t>(value & 1);
  }
  char Byte() {
    if (at_ == end_) throw std::logic_error("a cell spool read past a page's end");
    return *at_++;
  }
  std::string_view Bytes(std::size_t size) {
    if (static_cast<std::size_t>(end_ - at_) < size) throw std::logic_error("a cell spool read past a page's end");
    const std::string_view bytes(at_, size);
    at_ += size;
    return bytes;
  }

 private:
  const char* at_;
  const char* end_;
};

}  // namespace

std::uint64_t CellSpool::WritePage(const std::vector<PageCell>& cells, std::uint32_t first_row) {
  if (!writing_) throw std::logic_error("a cell spool written after it was read");
  const std::uint64_t position = file_.Size();
  page_.clear();
  std::int64_t previous_row = 0;
  for (const PageCell& cell : cells) {
    const bool whole = KeptWhole(cell);
    page_.push_back(static_cast<char>((cell.is_number ? kNumber : 0) | (whole ? kWholeText : 0)));
    // Rows 10, 10, 12 are stored as 10, 0, 2; the first is relative to zero and so carries the row
    // itself.
    PutSigned(page_, cell.row - previous_row);
    previous_row = cell.row;
    PutSigned(page_, cell.last_row - cell.row);
    PutSigned(page_, cell.raster_column);
    PutSigned(page_, cell.right_twips);
    PutNumber(page_, cell.font);
    if (cell.is_number) {
      char number[sizeof cell.number];
      std::memcpy(number, &cell.number, sizeof number);
      page_.insert(page_.end(), number, number + sizeof number);
    } else {
      PutNumber(page_, cell.string);
      if (whole) {
        PutNumber(page_, cell.text.size());
        page_.insert(page_.end(), cell.text.begin(), cell.text.end());
      }
    }
  }
  // The header holds the packed size, so the whole page is packed in memory before anything is
  // written.
  const PageHeader header{static_cast<std::uint32_t>(cells.size()), static_cast<std::uint32_t>(page_.size()),
                          first_row};
  file_.Write(&header, sizeof header);
  file_.Write(page_.data(), page_.size());
  return position;
}

void CellSpool::EndWriting() {
  if (writing_) file_.Flush();
  writing_ = false;
}

CellSpool::ReadBack CellSpool::ReadPage(std::uint64_t position, std::vector<PageCell>& cells,
                                           std::string& bytes) const {
  if (writing_) throw std::logic_error("a cell spool read while it is written");
  PageHeader header;
  file_.ReadAt(position, &header, sizeof header);
  // Whole texts will be views into this buffer, so the caller must leave it unchanged while it
  // uses the cells.
  bytes.resize(header.bytes);
  file_.ReadAt(position + sizeof header, bytes.data(), bytes.size());
  Reader in(bytes.data(), bytes.data() + bytes.size());
  cells.clear();
  cells.reserve(header.cells);
  std::int64_t row = 0;
  // The fields have no tags: they must be read in exactly the order WritePage packs them.
  for (std::size_t i = 0; i < header.cells; ++i) {
    PageCell& cell = cells.emplace_back();
    const auto flags = static_cast<std::uint8_t>(in.Byte());
    row += in.Signed();
    cell.row = row;
    cell.last_row = row + in.Signed();
    cell.raster_column = static_cast<std::int32_t>(in.Signed());
    cell.right_twips = static_cast<std::int32_t>(in.Signed());
    cell.font = static_cast<std::uint16_t>(in.Number());
    cell.is_number = (flags & kNumber) != 0;
    if (cell.is_number) {
      const std::string_view number = in.Bytes(sizeof cell.number);
      std::memcpy(&cell.number, number.data(), sizeof cell.number);
      continue;
    }
    cell.string = static_cast<std::uint32_t>(in.Number());
    if (flags & kWholeText) cell.text = in.Bytes(in.Number());
  }
  // A page at 100 with 50 packed bytes ends after its 12-byte header at 162, where the next one
  // starts.
  return {header.first_row, position + sizeof header + header.bytes};
}

}  // namespace reporting::detail
