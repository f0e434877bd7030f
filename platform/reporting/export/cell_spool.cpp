#include "cell_spool.h"

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <stdexcept>

#include "file_output.h"

namespace reporting::detail {
namespace {

constexpr std::size_t kBufferBytes = 1 << 20;

struct SpooledCell {
  std::uint32_t row;
  std::uint32_t last_row;
  std::int32_t raster_column;
  std::int32_t right_twips;
  union {
    double number;
    struct {
      std::uint32_t string;
      std::uint32_t text_size;
    } text;
  };
  std::uint16_t font;
  std::uint8_t is_number;
};

struct PageHeader {
  std::uint32_t cells;
  std::uint32_t text_bytes;
};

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

void CellSpool::WritePage(const std::vector<PageCell>& cells) {
  PageHeader header{static_cast<std::uint32_t>(cells.size()), 0};
  for (const PageCell& cell : cells)
    if (!cell.is_number) header.text_bytes += static_cast<std::uint32_t>(cell.text.size());
  Write(&header, sizeof header);
  for (const PageCell& cell : cells) {
    SpooledCell spooled{};
    spooled.row = static_cast<std::uint32_t>(cell.row);
    spooled.last_row = static_cast<std::uint32_t>(cell.last_row);
    spooled.raster_column = cell.raster_column;
    spooled.right_twips = cell.right_twips;
    if (cell.is_number) {
      spooled.number = cell.number;
    } else {
      spooled.text.string = cell.string;
      spooled.text.text_size = static_cast<std::uint32_t>(cell.text.size());
    }
    spooled.font = cell.font;
    spooled.is_number = cell.is_number;
    Write(&spooled, sizeof spooled);
  }
  for (const PageCell& cell : cells)
    if (!cell.is_number) Write(cell.text.data(), cell.text.size());
}

void CellSpool::Rewind() {
  if (!reading_) FlushWrites();
  if (::lseek(fd_, 0, SEEK_SET) < 0) FailWriting(target_, errno);
  buffer_.clear();
  read_at_ = 0;
  reading_ = true;
}

void CellSpool::ReadPage(std::vector<PageCell>& cells, std::string& texts) {
  PageHeader header;
  Read(&header, sizeof header);
  std::vector<SpooledCell> spooled(header.cells);
  Read(spooled.data(), spooled.size() * sizeof(SpooledCell));
  texts.resize(header.text_bytes);
  Read(texts.data(), texts.size());
  cells.clear();
  cells.reserve(spooled.size());
  std::size_t text_at = 0;
  for (const SpooledCell& from : spooled) {
    PageCell& cell = cells.emplace_back();
    cell.row = from.row;
    cell.last_row = from.last_row;
    cell.raster_column = from.raster_column;
    cell.right_twips = from.right_twips;
    cell.font = from.font;
    cell.is_number = from.is_number != 0;
    if (cell.is_number) {
      cell.number = from.number;
    } else {
      cell.string = from.text.string;
      cell.text = std::string_view(texts).substr(text_at, from.text.text_size);
      text_at += from.text.text_size;
    }
  }
}

void CellSpool::Write(const void* bytes, std::size_t size) {
  if (reading_) throw std::logic_error("a cell spool written after it was read");
  const char* from = static_cast<const char*>(bytes);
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

void CellSpool::Read(void* bytes, std::size_t size) {
  char* to = static_cast<char*>(bytes);
  while (size > 0) {
    if (read_at_ == buffer_.size()) {
      buffer_.resize(kBufferBytes);
      ssize_t got;
      do got = ::read(fd_, buffer_.data(), buffer_.size());
      while (got < 0 && errno == EINTR);
      if (got < 0) FailWriting(target_, errno);
      if (got == 0) throw std::logic_error("a cell spool read past its end");
      buffer_.resize(static_cast<std::size_t>(got));
      read_at_ = 0;
    }
    const std::size_t take = std::min(size, buffer_.size() - read_at_);
    std::memcpy(to, buffer_.data() + read_at_, take);
    read_at_ += take;
    to += take;
    size -= take;
  }
}

}  // namespace reporting::detail
