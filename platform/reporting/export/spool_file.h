#pragma once
// A file without a name in an export's folder, for what an export holds back until its last
// page: it disappears with the process, however it ends. Written in order, read at any place.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace reporting::detail {

class SpoolFile {
 public:
  // `target`: the export's path; the file is made in its folder, and failures name it.
  explicit SpoolFile(std::string target);
  ~SpoolFile();
  SpoolFile(const SpoolFile&) = delete;
  SpoolFile& operator=(const SpoolFile&) = delete;

  const std::string& Target() const { return target_; }
  // The bytes written so far, buffered or not.
  std::uint64_t Size() const { return written_; }

  void Write(const void* bytes, std::size_t size);
  // Writes out what is buffered, so that all of it can be read.
  void Flush();
  // Several threads may read at once, once what they read is flushed.
  void ReadAt(std::uint64_t at, void* into, std::size_t size) const;
  // Up to `size` bytes from `at`, flushed or still buffered, for the thread that writes; how many
  // there were.
  std::size_t ReadBack(std::uint64_t at, void* into, std::size_t size) const;

 private:
  std::string target_;
  int fd_ = -1;
  std::vector<char> buffer_;
  std::uint64_t written_ = 0;
};

}  // namespace reporting::detail
