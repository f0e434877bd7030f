/*
 * Makes scratch files that live only as long as their descriptor, and moves whole blocks to and
 * from a given offset without using the file position.
 */
#include "common/unnamed_file.h"

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <system_error>

namespace common {

int OpenUnnamedFile(const std::filesystem::path& folder) {
  int fd = ::open(folder.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
  // These errors can mean that the kernel or the file system lacks O_TMPFILE, so a named file is
  // tried. Others, such as EACCES, are returned at once. A missing folder also gives ENOENT, and
  // then mkostemp fails in its turn.
  if (fd >= 0 || (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL && errno != ENOENT)) return fd;
  std::string name = (folder / ".spool-XXXXXX").string();
  fd = ::mkostemp(name.data(), O_CLOEXEC);
  if (fd >= 0) ::unlink(name.c_str());
  return fd;
}

int OpenUnnamedTemporaryFile() {
  std::error_code error;
  const std::filesystem::path folder = std::filesystem::temp_directory_path(error);
  if (error) return -1;
  return OpenUnnamedFile(folder);
}

bool ReadWholeAt(int fd, void* into, std::size_t size, std::uint64_t offset) {
  auto* to = static_cast<char*>(into);
  for (std::size_t done = 0; done < size;) {
    const ssize_t n = ::pread(fd, to + done, size - done, static_cast<off_t>(offset + done));
    if (n < 0 && errno == EINTR) continue;
    // Zero means the file ended before `size` bytes were read; errno is not set by that.
    if (n <= 0) return false;
    done += static_cast<std::size_t>(n);
  }
  return true;
}

bool WriteWholeAt(int fd, const void* from, std::size_t size, std::uint64_t offset) {
  const auto* bytes = static_cast<const char*>(from);
  for (std::size_t done = 0; done < size;) {
    const ssize_t n = ::pwrite(fd, bytes + done, size - done, static_cast<off_t>(offset + done));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<std::size_t>(n);
  }
  return true;
}

}  // namespace common
