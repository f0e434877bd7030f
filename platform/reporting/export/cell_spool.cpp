#include "cell_spool.h"

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <stdexcept>

#include "file_output.h"
#include "shared_strings.h"

namespace reporting::detail {
namespace {

constexpr std::size_t kBufferBytes = 1 << 20;

constexpr std::uint8_t kNumber = 1;
constexpr std::uint8_t kWholeText = 2;  // the text itself follows: its size, its bytes

struct PageHeader {
  std::uint32_t cells;
  std::uint32_t bytes;  // of the cells after it
};

bool KeptWhole(const PageCell& cell) { return !cell.is_number && cell.text.size() > kMaxCellText; }

// Cells are written with variable-length numbers: most rows, columns, fonts and string indexes
// are small, so a cell takes about ten bytes.
void PutNumber(std::vector<char>& out, std::uint64_t value) {
  for (; value >= 0x80; value >>= 7) out.push_back(static_cast<char>(value | 0x80));
  out.push_back(static_cast<char>(value));
}

void PutSigned(std::vector<char>& out, std::int64_t value) {
  PutNumber(out, (static_cast<std::uint64_t>(value) << 1) ^ static_cast<std::uint64_t>(value >> 63));
}

class Reader {
 public:
  Reader(const char* at, const char* end) : at_(at), end_(end) {}

  std::uint64_t Number() {
    std::uint64_t value = 0;
    for (int shift = 0; shift < 64; shift += 7) {
      const auto byte = static_cast<unsigned char>(Byte());
      value |= static_cast<std::uint64_t>(byte & 0x7F) << shift;
      if (!(byte & 0x80)) return value;
    }
    throw std::logic_error("a cell spool with a number too long");
  }
  std::int64_t Signed() {
    const std::uint64_t value = Number();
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

namespace {

// A file without a name in `folder`: O_TMPFILE where the file system has it, else a name that
// is removed at once.
int OpenUnnamed(const std::filesystem::path& folder) {
  int fd = ::open(folder.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
  if (fd >= 0 || (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL && errno != ENOENT)) return fd;
  std::string name = (folder / ".cells-XXXXXX").string();
  fd = ::mkostemp(name.data(), O_CLOEXEC);
  if (fd >= 0) ::unlink(name.c_str());
  return fd;
}

}  // namespace

CellSpool::CellSpool(std::string target) : target_(std::move(target)) {
  const std::filesystem::path folder = std::filesystem::path(target_).parent_path();
  fd_ = OpenUnnamed(folder.empty() ? std::filesystem::path(".") : folder);
  if (fd_ < 0) FailWriting(target_, errno);
  buffer_.reserve(kBufferBytes);
}

CellSpool::~CellSpool() {
  if (fd_ >= 0) ::close(fd_);
}

std::uint64_t CellSpool::WritePage(const std::vector<PageCell>& cells) {
  if (!writing_) throw std::logic_error("a cell spool written after it was read");
  const std::uint64_t position = written_;
  page_.clear();
  std::int64_t previous_row = 0;
  for (const PageCell& cell : cells) {
    const bool whole = KeptWhole(cell);
    page_.push_back(static_cast<char>((cell.is_number ? kNumber : 0) | (whole ? kWholeText : 0)));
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
  const PageHeader header{static_cast<std::uint32_t>(cells.size()), static_cast<std::uint32_t>(page_.size())};
  Write(&header, sizeof header);
  Write(page_.data(), page_.size());
  return position;
}

void CellSpool::EndWriting() {
  if (writing_) FlushWrites();
  writing_ = false;
}

void CellSpool::ReadPage(std::uint64_t position, std::vector<PageCell>& cells, std::string& bytes) const {
  if (writing_) throw std::logic_error("a cell spool read while it is written");
  const auto read = [&](void* to, std::size_t size, std::uint64_t at) {
    char* into = static_cast<char*>(to);
    while (size > 0) {
      const ssize_t got = ::pread(fd_, into, size, static_cast<off_t>(at));
      if (got < 0 && errno == EINTR) continue;
      if (got < 0) FailWriting(target_, errno);
      if (got == 0) throw std::logic_error("a cell spool read past its end");
      into += got;
      at += static_cast<std::uint64_t>(got);
      size -= static_cast<std::size_t>(got);
    }
  };
  PageHeader header;
  read(&header, sizeof header, position);
  bytes.resize(header.bytes);
  read(bytes.data(), bytes.size(), position + sizeof header);
  Reader in(bytes.data(), bytes.data() + bytes.size());
  cells.clear();
  cells.reserve(header.cells);
  std::int64_t row = 0;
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
}

void CellSpool::Write(const void* bytes, std::size_t size) {
  const char* from = static_cast<const char*>(bytes);
  written_ += size;
  if (buffer_.size() + size > kBufferBytes) FlushWrites();
  if (size >= kBufferBytes) {
    buffer_.assign(from, from + size);
    FlushWrites();
    return;
  }
  buffer_.insert(buffer_.end(), from, from + size);
}

void CellSpool::FlushWrites() {
  std::size_t done = 0;
  while (done < buffer_.size()) {
    const ssize_t written = ::write(fd_, buffer_.data() + done, buffer_.size() - done);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) FailWriting(target_, written < 0 ? errno : EIO);
    done += static_cast<std::size_t>(written);
  }
  buffer_.clear();
}

}  // namespace reporting::detail
