#include "file_output.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cerrno>
#include <climits>
#include <cstring>
#include <filesystem>
#include <random>
#include <stdexcept>
#include <system_error>

#include "reporting/report_files.h"

namespace reporting {

// The temporary files being written in this process, for RemovePendingTemporaryFiles. A slot's
// path is written once the slot is claimed and published by `used`; a signal handler reads only
// slots in use. Exports beyond the slots are written all the same, only not cleaned up on a signal.
struct PendingSlot {
  std::atomic<bool> used{false};
  std::atomic<bool> claimed{false};
  char path[PATH_MAX] = {};
};

namespace {

std::array<PendingSlot, 64> g_pending;
static_assert(std::atomic<bool>::is_always_lock_free);

PendingSlot* TrackPending(const std::string& path) {
  if (path.size() >= PATH_MAX) return nullptr;
  for (PendingSlot& slot : g_pending) {
    bool expected = false;
    if (!slot.claimed.compare_exchange_strong(expected, true)) continue;
    std::memcpy(slot.path, path.c_str(), path.size() + 1);
    slot.used.store(true, std::memory_order_release);
    return &slot;
  }
  return nullptr;
}

void ForgetPending(PendingSlot* slot) {
  if (!slot) return;
  slot->used.store(false, std::memory_order_release);
  slot->claimed.store(false, std::memory_order_release);
}

ReportFileGroup*& ThreadGroup() {
  thread_local ReportFileGroup* group = nullptr;
  return group;
}

// Renames without ever replacing `to`: false with errno EEXIST when it exists. Where the file
// system cannot rename that way, a hard link claims the name instead.
bool RenameNoReplace(const std::string& from, const std::string& to) {
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
  if (errno != EINVAL && errno != ENOSYS) return false;
  if (::link(from.c_str(), to.c_str()) != 0) return false;
  ::unlink(from.c_str());
  return true;
}

bool Exists(const std::string& path) {
  struct stat info;
  return ::lstat(path.c_str(), &info) == 0 || errno != ENOENT;
}

}  // namespace

void RemovePendingTemporaryFiles() noexcept {
  for (PendingSlot& slot : g_pending)
    if (slot.used.load(std::memory_order_acquire)) ::unlink(slot.path);
}

ReportFileGroup::ReportFileGroup(std::string base, std::vector<std::string> extensions) : base_(std::move(base)) {
  for (auto& extension : extensions) members_.push_back({std::move(extension), {}});
  ThreadGroup() = this;
}

ReportFileGroup::~ReportFileGroup() {
  if (ThreadGroup() == this) ThreadGroup() = nullptr;
}

std::vector<std::string> ReportFileGroup::Written() const {
  std::vector<std::string> written;
  for (const Member& member : members_)
    if (!member.path.empty()) written.push_back(member.path);
  return written;
}

std::string ReportFileGroup::CandidateBase(int number) const {
  return number == 1 ? base_ : base_ + " (" + std::to_string(number) + ")";
}

bool ReportFileGroup::AllFree(const std::string& base) const {
  for (const Member& member : members_) {
    const std::string path = base + member.extension;
    if (path != member.path && Exists(path)) return false;
  }
  return true;
}

bool ReportFileGroup::Commit(const std::string& target, const std::string& temporary) {
  Member* committing = nullptr;
  for (Member& member : members_)
    if (member.path.empty() && target == base_ + member.extension) committing = &member;
  if (!committing) return false;
  constexpr int kLastNumber = 100000;
  for (int number = number_ == 0 ? 1 : number_; number <= kLastNumber; ++number) {
    const std::string base = CandidateBase(number);
    if (number != number_ && !AllFree(base)) continue;
    // The files already committed move to a new base first; a name taken on the way sends all
    // of them on to the next one.
    bool moved = true;
    for (Member& member : members_) {
      if (member.path.empty() || member.path == base + member.extension) continue;
      if (!RenameNoReplace(member.path, base + member.extension)) {
        if (errno != EEXIST) detail::FailWriting(base + member.extension, errno);
        moved = false;
        break;
      }
      member.path = base + member.extension;
    }
    if (!moved) continue;
    number_ = number;
    if (RenameNoReplace(temporary, base + committing->extension)) {
      committing->path = base + committing->extension;
      return true;
    }
    if (errno != EEXIST) detail::FailWriting(base + committing->extension, errno);
  }
  detail::FailWriting(target, EEXIST);
}

namespace detail {
namespace {

std::string RandomSuffix() {
  thread_local std::mt19937_64 generator{std::random_device{}()};
  static constexpr char kDigits[] = "0123456789abcdefghijklmnopqrstuvwxyz";
  std::string suffix(8, '0');
  for (char& c : suffix) c = kDigits[generator() % (sizeof kDigits - 1)];
  return suffix;
}

// O_EXCL with a fresh name each time: two exports to one folder never share a temporary file.
int CreateTemporary(const std::string& path, std::string& temporary, PendingSlot*& pending) {
  const std::filesystem::path target(path);
  std::filesystem::path folder = target.parent_path();
  if (folder.empty()) folder = ".";
  for (int attempt = 0; attempt < 16; ++attempt) {
    // Shortened so that a final name near the length limit still leaves room for the suffix.
    const std::string stem = target.filename().string().substr(0, 200);
    temporary = (folder / ("." + stem + "." + RandomSuffix() + ".tmp")).string();
    // Tracked before it exists, so that no moment passes in which a signal would leave it behind.
    pending = TrackPending(temporary);
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0) return fd;
    const int error = errno;
    ForgetPending(pending);
    pending = nullptr;
    if (error != EEXIST) FailWriting(path, error);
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

[[noreturn]] void FailWriting(const std::string& path, int error) {
  throw std::runtime_error("cannot write the report file \"" + path +
                           "\": " + std::system_category().message(error));
}

AtomicFile::AtomicFile(std::string path) : path_(std::move(path)) {
  if (path_.empty()) throw std::runtime_error("no export file name is set");
  fd_ = CreateTemporary(path_, temporary_, pending_);
}

AtomicFile::~AtomicFile() {
  if (fd_ >= 0) ::close(fd_);
  if (!committed_) ::unlink(temporary_.c_str());
  ForgetPending(pending_);
}

void AtomicFile::Fail(int error) const { FailWriting(path_, error); }

void AtomicFile::Write(std::string_view bytes) {
  if (const int error = WriteAll(fd_, bytes)) Fail(error);
}

void AtomicFile::StartWriteback() const {
  if (fd_ >= 0) ::sync_file_range(fd_, 0, 0, SYNC_FILE_RANGE_WRITE);
}

void AtomicFile::Sync() {
  if (fd_ < 0) return;
  int error = ::fsync(fd_) != 0 ? errno : 0;
  if (::close(fd_) != 0 && error == 0) error = errno;
  fd_ = -1;
  if (error != 0) Fail(error);
}

void AtomicFile::Commit() {
  Sync();
  ReportFileGroup* group = ThreadGroup();
  if (!(group && group->Commit(path_, temporary_)) && !RenameNoReplace(temporary_, path_)) Fail(errno);
  committed_ = true;
}

}  // namespace detail
}  // namespace reporting
