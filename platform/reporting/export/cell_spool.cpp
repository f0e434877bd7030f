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
constexpr std::uint8_t kWholeText = 2;  // the text follows the cells: u32 size, bytes

#pragma pack(push, 1)
struct SpooledCell {
  std::uint16_t row;
  std::uint16_t last_row;
  std::int32_t raster_column;
  std::int32_t right_twips;
  std::uint16_t font;
  std::uint8_t flags;
  std::uint8_t value[8];  // the number, or the string index
};
#pragma pack(pop)
static_assert(sizeof(SpooledCell) == 23);

struct PageHeader {
  std::uint32_t cells;
  std::uint32_t extra_bytes;  // of the whole texts after the cells
};

bool KeptWhole(const PageCell& cell) { return !cell.is_number && cell.text.size() > kMaxCellText; }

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
  PageHeader header{static_cast<std::uint32_t>(cells.size()), 0};
  for (const PageCell& cell : cells)
    if (KeptWhole(cell)) header.extra_bytes += static_cast<std::uint32_t>(4 + cell.text.size());
  Write(&header, sizeof header);
  for (const PageCell& cell : cells) {
    SpooledCell spooled{};
    spooled.row = static_cast<std::uint16_t>(cell.row);
    spooled.last_row = static_cast<std::uint16_t>(cell.last_row);
    spooled.raster_column = cell.raster_column;
    spooled.right_twips = cell.right_twips;
    spooled.font = cell.font;
    if (cell.is_number) {
      spooled.flags = kNumber;
      std::memcpy(spooled.value, &cell.number, 8);
    } else {
      spooled.flags = KeptWhole(cell) ? kWholeText : 0;
      std::memcpy(spooled.value, &cell.string, 4);
    }
    Write(&spooled, sizeof spooled);
  }
  for (const PageCell& cell : cells) {
    if (!KeptWhole(cell)) continue;
    const std::uint32_t size = static_cast<std::uint32_t>(cell.text.size());
    Write(&size, sizeof size);
    Write(cell.text.data(), size);
  }
  return position;
}

void CellSpool::EndWriting() {
  if (writing_) FlushWrites();
  writing_ = false;
}

void CellSpool::ReadPage(std::uint64_t position, std::vector<PageCell>& cells, std::string& long_texts) const {
  if (writing_) throw std::logic_error("a cell spool read while it is written");
  const auto read = [&](void* to, std::size_t size, std::uint64_t at) {
    char* bytes = static_cast<char*>(to);
    while (size > 0) {
      const ssize_t got = ::pread(fd_, bytes, size, static_cast<off_t>(at));
      if (got < 0 && errno == EINTR) continue;
      if (got < 0) FailWriting(target_, errno);
      if (got == 0) throw std::logic_error("a cell spool read past its end");
      bytes += got;
      at += static_cast<std::uint64_t>(got);
      size -= static_cast<std::size_t>(got);
    }
  };
  PageHeader header;
  read(&header, sizeof header, position);
  std::vector<char> bytes(std::size_t{header.cells} * sizeof(SpooledCell) + header.extra_bytes);
  read(bytes.data(), bytes.size(), position + sizeof header);
  long_texts.assign(bytes.data() + std::size_t{header.cells} * sizeof(SpooledCell), header.extra_bytes);
  cells.clear();
  cells.reserve(header.cells);
  std::size_t text_at = 0;
  for (std::size_t i = 0; i < header.cells; ++i) {
    SpooledCell from;
    std::memcpy(&from, bytes.data() + i * sizeof(SpooledCell), sizeof from);
    PageCell& cell = cells.emplace_back();
    cell.row = from.row;
    cell.last_row = from.last_row;
    cell.raster_column = from.raster_column;
    cell.right_twips = from.right_twips;
    cell.font = from.font;
    cell.is_number = (from.flags & kNumber) != 0;
    if (cell.is_number) {
      std::memcpy(&cell.number, from.value, 8);
      continue;
    }
    std::memcpy(&cell.string, from.value, 4);
    if (from.flags & kWholeText) {
      std::uint32_t size;
      std::memcpy(&size, long_texts.data() + text_at, 4);
      cell.text = std::string_view(long_texts).substr(text_at + 4, size);
      text_at += 4 + size;
    }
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
