#pragma once
// libmdb prints what it finds wrong in a file ("offset ... is beyond EOF", "Invalid data location
// detected in mdb_crack_row", ...) on standard error itself. Those lines mean nothing to the user of
// a host program, and the error the load reports already says that the file is damaged.

namespace ado::detail {

// For its lifetime, what this thread writes through C's stderr is dropped; what other threads write
// there goes on to file descriptor 2 as before. One at a time: hold the libmdb lock.
class LibmdbDiagnosticsDropped {
 public:
  LibmdbDiagnosticsDropped();
  ~LibmdbDiagnosticsDropped();
  LibmdbDiagnosticsDropped(const LibmdbDiagnosticsDropped&) = delete;
  LibmdbDiagnosticsDropped& operator=(const LibmdbDiagnosticsDropped&) = delete;
};

// On a second thread that runs libmdb for the holder of a LibmdbDiagnosticsDropped, during its
// lifetime: what that thread writes through C's stderr is dropped as well.
class LibmdbHelperDiagnosticsDropped {
 public:
  LibmdbHelperDiagnosticsDropped();
  ~LibmdbHelperDiagnosticsDropped();
  LibmdbHelperDiagnosticsDropped(const LibmdbHelperDiagnosticsDropped&) = delete;
  LibmdbHelperDiagnosticsDropped& operator=(const LibmdbHelperDiagnosticsDropped&) = delete;
};

}  // namespace ado::detail
