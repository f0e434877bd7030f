#pragma once
#include <sys/resource.h>

namespace test_support {

// While it lives, a write that takes a file past `bytes` fails with "File too large", as a full
// disk fails it part way through.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes);
  ~FileSizeLimit();
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;

 private:
  rlimit previous_{};
  void (*previous_handler_)(int) = nullptr;
};

}  // namespace test_support
