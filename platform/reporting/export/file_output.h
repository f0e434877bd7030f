#pragma once
// Writes a finished export so that the final name only ever holds a complete file.
#include <string>
#include <string_view>

namespace reporting {
struct PendingSlot;
}

namespace reporting::detail {

// A new temporary file in the target's folder, written piece by piece. Commit flushes it to
// disk and gives it the target's name (or, in a ReportFileGroup, the group's name for it) by a
// rename that never replaces a file: a name already taken fails the commit. A file never
// committed is removed. Every failure throws std::runtime_error naming the target and the
// system's reason.
class AtomicFile {
 public:
  explicit AtomicFile(std::string path);
  ~AtomicFile();
  AtomicFile(const AtomicFile&) = delete;
  AtomicFile& operator=(const AtomicFile&) = delete;

  void Write(std::string_view bytes);
  // Asks the disk to start on what is written so far, without waiting.
  void StartWriteback() const;
  // Flushes the file to disk; Commit does it when it has not been done.
  void Sync();
  void Commit();
  const std::string& Path() const { return path_; }
  // For writers that fill the file themselves; report their failures through Fail.
  int Descriptor() const { return fd_; }
  [[noreturn]] void Fail(int error) const;

 private:
  std::string path_;
  std::string temporary_;
  int fd_ = -1;
  bool committed_ = false;
  PendingSlot* pending_ = nullptr;  // where RemovePendingTemporaryFiles finds the temporary file
};

[[noreturn]] void FailWriting(const std::string& path, int error);

inline void WriteFileAtomically(const std::string& path, std::string_view bytes) {
  AtomicFile file(path);
  file.Write(bytes);
  file.Commit();
}

}  // namespace reporting::detail
