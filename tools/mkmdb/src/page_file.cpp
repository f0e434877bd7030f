/*
 * Hands out page numbers and writes whole pages at the offset their number gives, so pages may be
 * written in any order and more than once. Commit must be the last call, since it closes the
 * descriptor that Write uses.
 */
#include "page_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <stdexcept>
#include <string>
#include <system_error>
#include <vector>

namespace mkmdb {
namespace {

[[noreturn]] void ThrowErrno(const std::string& what) {
  throw std::system_error(errno, std::generic_category(), what);
}

}  // namespace

PageFile::PageFile(const std::filesystem::path& target) : target_(target) {
  const std::filesystem::path dir = target.has_parent_path() ? target.parent_path() : ".";
  // The temporary file shares the target's folder because rename cannot cross file systems. For
  // `out.mdb` the name is `.out.mdb.` plus six characters that mkstemp fills in, which is why it
  // needs a writable buffer.
  std::string pattern = (dir / ("." + target.filename().string() + ".XXXXXX")).string();
  std::vector<char> buffer(pattern.begin(), pattern.end());
  buffer.push_back('\0');
  fd_ = mkstemp(buffer.data());
  if (fd_ < 0) ThrowErrno("cannot create a file in " + dir.string());
  temp_ = buffer.data();
}

PageFile::~PageFile() {
  if (fd_ >= 0) close(fd_);
  if (!committed_) unlink(temp_.c_str());
}

std::uint32_t PageFile::Allocate() {
  // The limit is 524288 pages, so the highest number given out is 524287.
  if (page_count_ >= jet::kMaxPages) throw std::length_error("the database would exceed Jet's 2 GB limit");
  return page_count_++;
}

void PageFile::Write(std::uint32_t page, const jet::Page& data) {
  const off_t offset = static_cast<off_t>(page) * static_cast<off_t>(jet::kPageSize);
  std::size_t done = 0;
  while (done < jet::kPageSize) {
    // pwrite may store fewer bytes than asked; the loop goes on from `done`.
    const ssize_t n = pwrite(fd_, data + done, jet::kPageSize - done, offset + static_cast<off_t>(done));
    if (n < 0) {
      if (errno == EINTR) continue;
      ThrowErrno("cannot write " + temp_.string());
    }
    done += static_cast<std::size_t>(n);
  }
}

void PageFile::Commit() {
  // Permissions as a plain new file would get them (mkstemp makes it 0600).
  const mode_t mask = umask(0);
  // The mask can be read only by setting it, so the old one is restored at once. With 022 the file
  // gets 0644.
  umask(mask);
  if (fchmod(fd_, 0666 & ~mask) != 0) ThrowErrno("cannot set the mode of " + temp_.string());
  // Flushed before the rename, so that the target name does not come to stand for data still
  // unwritten.
  if (fsync(fd_) != 0) ThrowErrno("cannot flush " + temp_.string());
  if (close(fd_) != 0) {
    // Cleared before throwing, or the destructor would close the descriptor again.
    fd_ = -1;
    ThrowErrno("cannot close " + temp_.string());
  }
  fd_ = -1;
  if (rename(temp_.c_str(), target_.c_str()) != 0) ThrowErrno("cannot rename to " + target_.string());
  committed_ = true;
}

}  // namespace mkmdb
