#pragma once
// A database file open for reading: the load reads its pages from it, and the tables read in
// place read their rows from it for as long as the loaded copy lives.
#include <cstddef>
#include <cstdint>
#include <string>

namespace ado::detail {

class JetFile {
 public:
  // Takes `fd` (open for reading) over; `size` is the file's size when it was opened.
  JetFile(int fd, std::string path, std::size_t size);
  ~JetFile();
  JetFile(const JetFile&) = delete;
  JetFile& operator=(const JetFile&) = delete;

  const std::string& path() const { return path_; }
  std::size_t size() const { return size_; }
  // Reads up to `length` bytes at `offset`; how many the file held there. Throws Error when the
  // file cannot be read.
  std::size_t Read(std::size_t offset, unsigned char* out, std::size_t length) const;

 private:
  int fd_;
  std::string path_;
  std::size_t size_;
};

}  // namespace ado::detail
