/*
 * Appends bytes to an unnamed file through a one-megabyte buffer and reads them back by offset.
 * What is in the file precedes what is in the buffer, so the buffer starts at the total written
 * less the bytes it holds. ReadAt sees the file alone and needs a Flush first; ReadBack joins both
 * parts. Failed system calls go to FailWriting with the export's path.
 */
#include "spool_file.h"

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <stdexcept>

#include "common/unnamed_file.h"
#include "file_output.h"

namespace reporting::detail {
namespace {

constexpr std::size_t kBufferBytes = 1 << 20;

}  // namespace

SpoolFile::SpoolFile(std::string target) : target_(std::move(target)) {
  const std::filesystem::path folder = std::filesystem::path(target_).parent_path();
  fd_ = common::OpenUnnamedFile(folder.empty() ? std::filesystem::path(".") : folder);
  if (fd_ < 0) FailWriting(target_, errno);
  buffer_.reserve(kBufferBytes);
}

SpoolFile::~SpoolFile() {
  if (fd_ >= 0) ::close(fd_);
}

void SpoolFile::Write(const void* bytes, std::size_t size) {
  const char* from = static_cast<const char*>(bytes);
  written_ += size;
  if (buffer_.size() + size > kBufferBytes) Flush();
  // The buffer is empty here, since a write this large has flushed whatever it held, so assign
  // drops nothing and the order of bytes holds.
  if (size >= kBufferBytes) {
    buffer_.assign(from, from + size);
    Flush();
    return;
  }
  buffer_.insert(buffer_.end(), from, from + size);
}

void SpoolFile::Flush() {
  std::size_t done = 0;
  while (done < buffer_.size()) {
    const ssize_t written = ::write(fd_, buffer_.data() + done, buffer_.size() - done);
    if (written < 0 && errno == EINTR) continue;
    // A write that takes no bytes counts as an I/O error, or the loop would never end.
    if (written <= 0) FailWriting(target_, written < 0 ? errno : EIO);
    done += static_cast<std::size_t>(written);
  }
  buffer_.clear();
}

void SpoolFile::ReadAt(std::uint64_t at, void* into, std::size_t size) const {
  char* to = static_cast<char*>(into);
  while (size > 0) {
    const ssize_t got = ::pread(fd_, to, size, static_cast<off_t>(at));
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) FailWriting(target_, errno);
    if (got == 0) throw std::logic_error("a spool read past its end");
    to += got;
    at += static_cast<std::uint64_t>(got);
    size -= static_cast<std::size_t>(got);
  }
}

std::size_t SpoolFile::ReadBack(std::uint64_t at, void* into, std::size_t size) const {
  if (at >= written_) return 0;
  size = static_cast<std::size_t>(std::min<std::uint64_t>(size, written_ - at));
  // With 1500 bytes written and 500 of them buffered, this is 1000: 400 bytes from 800 come as 200
  // from the file and 200 from the buffer's start.
  const std::uint64_t buffered_from = written_ - buffer_.size();
  char* to = static_cast<char*>(into);
  std::size_t done = 0;
  if (at < buffered_from) {
    done = static_cast<std::size_t>(std::min<std::uint64_t>(size, buffered_from - at));
    ReadAt(at, to, done);
  }
  if (done < size) std::memcpy(to + done, buffer_.data() + (at + done - buffered_from), size - done);
  return size;
}

}  // namespace reporting::detail
