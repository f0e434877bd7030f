/*
 * Owns an open file descriptor and reads ranges with pread, which neither uses nor moves the file
 * position.
 */
#include "jet_file.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "ado/ado.h"

namespace ado::detail {

JetFile::JetFile(int fd, std::string path, std::size_t size) : fd_(fd), path_(std::move(path)), size_(size) {}

JetFile::~JetFile() { ::close(fd_); }

std::size_t JetFile::Read(std::size_t offset, unsigned char* out, std::size_t length) const {
  std::size_t done = 0;
  while (done < length) {
    const ssize_t n = ::pread(fd_, out + done, length - done, static_cast<off_t>(offset + done));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) throw Error("Cannot open the file '" + path_ + "': " + std::strerror(errno) + ".");
    // End of file: the caller sees it as a count below `length`.
    if (n == 0) break;
    done += static_cast<std::size_t>(n);
  }
  return done;
}

}  // namespace ado::detail
