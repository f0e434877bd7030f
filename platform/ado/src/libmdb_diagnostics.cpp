#include "libmdb_diagnostics.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>

namespace ado::detail {
namespace {

thread_local bool dropping = false;

ssize_t WriteOrDrop(void*, const char* bytes, size_t size) {
  if (dropping) return static_cast<ssize_t>(size);
  size_t done = 0;
  while (done < size) {
    const ssize_t n = ::write(STDERR_FILENO, bytes + done, size - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return done > 0 ? static_cast<ssize_t>(done) : -1;
    done += static_cast<size_t>(n);
  }
  return static_cast<ssize_t>(done);
}

// The stream that stands in for stderr while libmdb runs: unbuffered, as stderr is, so that the
// lines of other threads are not held back.
FILE* DroppingStream() {
  static FILE* stream = [] {
    FILE* s = ::fopencookie(nullptr, "w", cookie_io_functions_t{nullptr, WriteOrDrop, nullptr, nullptr});
    if (s) ::setvbuf(s, nullptr, _IONBF, 0);
    return s;
  }();
  return stream;
}

FILE* saved = nullptr;

}  // namespace

LibmdbDiagnosticsDropped::LibmdbDiagnosticsDropped() {
  dropping = true;
  if (FILE* stream = DroppingStream()) {
    saved = stderr;
    stderr = stream;  // glibc's stderr is an ordinary variable, meant to be set
  }
}

LibmdbDiagnosticsDropped::~LibmdbDiagnosticsDropped() {
  if (saved) {
    stderr = saved;
    saved = nullptr;
  }
  dropping = false;
}

LibmdbHelperDiagnosticsDropped::LibmdbHelperDiagnosticsDropped() { dropping = true; }

LibmdbHelperDiagnosticsDropped::~LibmdbHelperDiagnosticsDropped() { dropping = false; }

}  // namespace ado::detail
