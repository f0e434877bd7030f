/*
 * Lowers the soft limit RLIMIT_FSIZE of the whole process for one scope, then puts back the saved
 * limit and signal handler.
 */
#include "file_size_limit.h"

#include <csignal>
#include <stdexcept>

namespace test_support {

FileSizeLimit::FileSizeLimit(rlim_t bytes) {
  if (getrlimit(RLIMIT_FSIZE, &previous_) != 0) throw std::runtime_error("getrlimit failed");
  rlimit limited = previous_;
  limited.rlim_cur = bytes;
  // SIGXFSZ would end the process by default; ignored, the write fails with EFBIG.
  previous_handler_ = std::signal(SIGXFSZ, SIG_IGN);
  if (setrlimit(RLIMIT_FSIZE, &limited) != 0) {
    std::signal(SIGXFSZ, previous_handler_);
    throw std::runtime_error("setrlimit failed");
  }
}

FileSizeLimit::~FileSizeLimit() {
  setrlimit(RLIMIT_FSIZE, &previous_);
  std::signal(SIGXFSZ, previous_handler_);
}

}  // namespace test_support
