#include "file_output.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <random>
#include <stdexcept>
#include <system_error>

namespace reporting::detail {
namespace {

[[noreturn]] void FailWriting(const std::string& path, int error) {
  throw std::runtime_error("cannot write the report file \"" + path +
                           "\": " + std::system_category().message(error));
}

std::string RandomSuffix() {
  thread_local std::mt19937_64 generator{std::random_device{}()};
  static constexpr char kDigits[] = "0123456789abcdefghijklmnopqrstuvwxyz";
  std::string suffix(8, '0');
  for (char& c : suffix) c = kDigits[generator() % (sizeof kDigits - 1)];
  return suffix;
}

// O_EXCL with a fresh name each time: two exports to one folder never share a temporary file.
int CreateTemporary(const std::string& path, std::string& temporary) {
  const std::filesystem::path target(path);
  std::filesystem::path folder = target.parent_path();
  if (folder.empty()) folder = ".";
  for (int attempt = 0; attempt < 16; ++attempt) {
    // Shortened so that a final name near the length limit still leaves room for the suffix.
    const std::string stem = target.filename().string().substr(0, 200);
    temporary = (folder / ("." + stem + "." + RandomSuffix() + ".tmp")).string();
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0) return fd;
    if (errno != EEXIST) FailWriting(path, errno);
  }
  FailWriting(path, EEXIST);
}

int WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return 0;
}

}  // namespace

AtomicFile::AtomicFile(std::string path) : path_(std::move(path)) {
  if (path_.empty()) throw std::runtime_error("no export file name is set");
  fd_ = CreateTemporary(path_, temporary_);
}

AtomicFile::~AtomicFile() {
  if (fd_ >= 0) ::close(fd_);
  if (!committed_) ::unlink(temporary_.c_str());
}

void AtomicFile::Fail(int error) const { FailWriting(path_, error); }

void AtomicFile::Write(std::string_view bytes) {
  if (const int error = WriteAll(fd_, bytes)) Fail(error);
}

void AtomicFile::Commit() {
  int error = ::fsync(fd_) != 0 ? errno : 0;
  if (::close(fd_) != 0 && error == 0) error = errno;
  fd_ = -1;
  if (error == 0 && ::rename(temporary_.c_str(), path_.c_str()) != 0) error = errno;
  if (error != 0) Fail(error);
  committed_ = true;
}

}  // namespace reporting::detail
