/*
 * Gives SQLite a VFS whose files are unnamed temporary files with sealed contents. SQLite calls
 * the free functions in kMethods, which find the PageFile built inside SQLite's own file object
 * and pass reads and writes to it. PageFile splits each request into 4096-byte pieces; Open brings
 * a piece into the clear and Seal puts it back, on disk or, where the disk refuses it, in memory.
 * Each file has its own key, so its contents cannot be read once it is closed. Dynamic loading,
 * randomness, time and sleep go to the system's default VFS.
 */
#include "sealed_pages_vfs.h"

#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <memory>
#include <new>
#include <vector>

#include "common/unnamed_file.h"
#include "sealing_key.h"

namespace ado::detail {
namespace {

// Sealed a piece at a time: SQLite's page size, which its reads and writes of pages keep to.
constexpr std::size_t kPiece = 4096;

// A piece in the clear, overwritten when done with.
struct Plain {
  std::array<unsigned char, kPiece> bytes;
  ~Plain() { Forget(bytes.data(), bytes.size()); }
  unsigned char* data() { return bytes.data(); }
};

// Owns the descriptor and the key of one file. size_ is the length SQLite sees, while the disk
// holds whole pieces, so the two may differ.
class PageFile {
 public:
  PageFile(int fd, std::unique_ptr<SealingKey> key) : fd_(fd), key_(std::move(key)) {}
  ~PageFile() { ::close(fd_); }
  PageFile(const PageFile&) = delete;
  PageFile& operator=(const PageFile&) = delete;

  int Read(unsigned char* to, std::size_t size, std::uint64_t at) const {
    Plain plain;
    for (std::uint64_t end = at + size, pos = at; pos < end;) {
      const std::uint64_t piece = pos / kPiece, within = pos % kPiece;
      // 100 bytes at 4090 take 6 bytes from the end of piece 0, then 94 from the start of piece 1.
      const std::size_t part = static_cast<std::size_t>(std::min<std::uint64_t>(kPiece - within, end - pos));
      if (!Open(piece, plain.data())) return SQLITE_IOERR_READ;
      std::memcpy(to + (pos - at), plain.data() + within, part);
      pos += part;
    }
    if (at + size <= size_) return SQLITE_OK;
    const std::uint64_t valid = at < size_ ? size_ - at : 0;  // beyond the end reads as zeros
    std::memset(to + valid, 0, size - valid);
    // SQLite expects this code, with the missing tail zeroed, for a read past the end. With size_
    // 4096, 200 bytes at 4000 give 96 valid bytes and 104 zeros.
    return SQLITE_IOERR_SHORT_READ;
  }

  int Write(const unsigned char* from, std::size_t size, std::uint64_t at) {
    Plain plain;
    int rc = SQLITE_OK;
    for (std::uint64_t end = at + size, pos = at; pos < end && rc == SQLITE_OK;) {
      const std::uint64_t piece = pos / kPiece, within = pos % kPiece;
      const std::size_t part = static_cast<std::size_t>(std::min<std::uint64_t>(kPiece - within, end - pos));
      // A piece written in part must be opened first, or its other bytes would be lost; a whole
      // one needs no read.
      if (part < kPiece && !Open(piece, plain.data())) rc = SQLITE_IOERR_READ;
      if (rc == SQLITE_OK) {
        std::memcpy(plain.data() + within, from + (pos - at), part);
        rc = Seal(piece, plain.data());
      }
      if (rc == SQLITE_OK) size_ = std::max(size_, pos + part);
      pos += part;
    }
    return rc;
  }

  int Truncate(std::uint64_t size) {
    if (size >= size_) return SQLITE_OK;
    size_ = size;
    // Dropping the numbers of the pieces cut off makes them read as zeros if the file grows again.
    // writes_ is not set back, so their numbers are not used a second time.
    sealed_as_.resize(static_cast<std::size_t>((size + kPiece - 1) / kPiece));
    if (held_.size() > sealed_as_.size()) held_.resize(sealed_as_.size());
    if (::ftruncate(fd_, static_cast<off_t>(sealed_as_.size() * kPiece)) != 0) return SQLITE_IOERR_TRUNCATE;
    if (size % kPiece == 0) return SQLITE_OK;
    // What lay beyond the new end reads as zeros if the file grows again.
    Plain plain;
    // Cutting to 5000 keeps two pieces and clears piece 1 from byte 904 on.
    const std::uint64_t piece = size / kPiece;
    if (!Open(piece, plain.data())) return SQLITE_IOERR_READ;
    std::memset(plain.data() + size % kPiece, 0, kPiece - size % kPiece);
    return Seal(piece, plain.data());
  }

  std::uint64_t size() const { return size_; }

 private:
  // A piece never written reads as zeros.
  bool Open(std::uint64_t piece, unsigned char* plain) const {
    // Looked at before sealed_as_, which holds 0 for a piece kept in memory and would make it read
    // as zeros.
    if (piece < held_.size() && held_[piece]) {
      std::memcpy(plain, held_[piece]->data(), kPiece);
      return true;
    }
    const std::uint64_t sealed_as = piece < sealed_as_.size() ? sealed_as_[piece] : 0;
    if (sealed_as == 0) {
      std::memset(plain, 0, kPiece);
      return true;
    }
    std::array<unsigned char, kPiece> sealed;
    if (!common::ReadWholeAt(fd_, sealed.data(), kPiece, piece * kPiece)) return false;
    // The same Run both seals and opens; it needs the number the piece was last sealed under.
    key_->Run(sealed_as, sealed.data(), plain, kPiece);
    return true;
  }

  // Each write of a piece is sealed under a number of its own, taken whether or not it is written.
  // A piece the disk refuses (the temporary folder full) stays in memory from then on.
  int Seal(std::uint64_t piece, const unsigned char* plain) {
    const auto at = static_cast<std::size_t>(piece);
    if (at < held_.size() && held_[at]) {
      std::memcpy(held_[at]->data(), plain, kPiece);
      return SQLITE_OK;
    }
    // Counted up before use, so numbers start at 1 and 0 stays free to mean never sealed.
    // Rewriting a piece under its old number would seal two texts with the same key stream.
    const std::uint64_t number = ++writes_;
    std::array<unsigned char, kPiece> sealed;
    key_->Run(number, plain, sealed.data(), kPiece);
    const bool written = common::WriteWholeAt(fd_, sealed.data(), kPiece, piece * kPiece);
    if (at >= sealed_as_.size()) sealed_as_.resize(at + 1, 0);
    // A failed write may have overwritten part of the old piece, so the disk's copy is given up
    // and the plain bytes are held instead. SQLite still gets SQLITE_OK, as nothing is lost.
    sealed_as_[at] = written ? number : 0;
    if (!written) {
      if (at >= held_.size()) held_.resize(at + 1);
      held_[at] = std::make_unique<Plain>();
      std::memcpy(held_[at]->data(), plain, kPiece);
    }
    return SQLITE_OK;
  }

  int fd_;
  std::unique_ptr<SealingKey> key_;
  std::uint64_t size_ = 0;
  std::uint64_t writes_ = 0;
  std::vector<std::uint64_t> sealed_as_;  // by piece: the number it was last sealed under, 0 if never
  std::vector<std::unique_ptr<Plain>> held_;  // by piece: where memory holds it instead
};

// What SQLite allocates for an open file: its header, then the file built in place.
struct SealedFile {
  sqlite3_file base;
  alignas(PageFile) unsigned char storage[sizeof(PageFile)];
};

PageFile& FileOf(sqlite3_file* file) {
  return *std::launder(reinterpret_cast<PageFile*>(reinterpret_cast<SealedFile*>(file)->storage));
}

int Close(sqlite3_file* file) {
  // SQLite frees the memory itself but knows nothing of the PageFile in it, so the destructor that
  // closes the descriptor has to be run by hand.
  std::destroy_at(&FileOf(file));
  file->pMethods = nullptr;
  return SQLITE_OK;
}

int Read(sqlite3_file* file, void* to, int size, sqlite3_int64 at) {
  if (size < 0 || at < 0) return SQLITE_IOERR_READ;
  return FileOf(file).Read(static_cast<unsigned char*>(to), static_cast<std::size_t>(size),
                           static_cast<std::uint64_t>(at));
}

int Write(sqlite3_file* file, const void* from, int size, sqlite3_int64 at) {
  if (size < 0 || at < 0) return SQLITE_IOERR_WRITE;
  return FileOf(file).Write(static_cast<const unsigned char*>(from), static_cast<std::size_t>(size),
                            static_cast<std::uint64_t>(at));
}

int Truncate(sqlite3_file* file, sqlite3_int64 size) {
  return size < 0 ? SQLITE_IOERR_TRUNCATE : FileOf(file).Truncate(static_cast<std::uint64_t>(size));
}

int Sync(sqlite3_file*, int) { return SQLITE_OK; }  // nothing outlives the process

int FileSize(sqlite3_file* file, sqlite3_int64* size) {
  *size = static_cast<sqlite3_int64>(FileOf(file).size());
  return SQLITE_OK;
}

// One connection holds each file: locks have nothing to keep out.
int Lock(sqlite3_file*, int) { return SQLITE_OK; }
int CheckReservedLock(sqlite3_file*, int* reserved) {
  *reserved = 0;
  return SQLITE_OK;
}
// Tells SQLite that no file control is handled here, so it falls back on its defaults.
int FileControl(sqlite3_file*, int, void*) { return SQLITE_NOTFOUND; }
int SectorSize(sqlite3_file*) { return static_cast<int>(kPiece); }
// No flags: SQLite is promised nothing about atomic or ordered writes.
int DeviceCharacteristics(sqlite3_file*) { return 0; }

// Version 1 ends at xDeviceCharacteristics, so SQLite does not call the shared-memory and mapping
// methods left null below.
constexpr sqlite3_io_methods kMethods = {
    .iVersion = 1,
    .xClose = Close,
    .xRead = Read,
    .xWrite = Write,
    .xTruncate = Truncate,
    .xSync = Sync,
    .xFileSize = FileSize,
    .xLock = Lock,
    .xUnlock = Lock,
    .xCheckReservedLock = CheckReservedLock,
    .xFileControl = FileControl,
    .xSectorSize = SectorSize,
    .xDeviceCharacteristics = DeviceCharacteristics,
    .xShmMap = nullptr,
    .xShmLock = nullptr,
    .xShmBarrier = nullptr,
    .xShmUnmap = nullptr,
    .xFetch = nullptr,
    .xUnfetch = nullptr,
};

int OpenFile(sqlite3_vfs*, const char*, sqlite3_file* file, int flags, int* out_flags) {
  // Must be null on the failing returns: SQLite calls xClose on a file whose open failed if
  // pMethods is set. It is set only once the PageFile exists for Close to destroy.
  file->pMethods = nullptr;
  auto key = SealingKey::Make();
  if (!key) return SQLITE_CANTOPEN;
  const int fd = common::OpenUnnamedTemporaryFile();
  if (fd < 0) return SQLITE_CANTOPEN;
  new (reinterpret_cast<SealedFile*>(file)->storage) PageFile(fd, std::move(key));
  file->pMethods = &kMethods;
  if (out_flags) *out_flags = flags;
  return SQLITE_OK;
}

// No file has a name: none is there to find or delete.
int Delete(sqlite3_vfs*, const char*, int) { return SQLITE_OK; }
int Access(sqlite3_vfs*, const char*, int, int* result) {
  *result = 0;
  return SQLITE_OK;
}
int FullPathname(sqlite3_vfs*, const char* name, int size, char* out) {
  sqlite3_snprintf(size, out, "%s", name);
  return SQLITE_OK;
}

// The rest is the system's.
sqlite3_vfs* System() { return sqlite3_vfs_find(nullptr); }
void* DlOpen(sqlite3_vfs*, const char* name) { return System()->xDlOpen(System(), name); }
void DlError(sqlite3_vfs*, int size, char* message) { System()->xDlError(System(), size, message); }
void (*DlSym(sqlite3_vfs*, void* handle, const char* symbol))(void) {
  return System()->xDlSym(System(), handle, symbol);
}
void DlClose(sqlite3_vfs*, void* handle) { System()->xDlClose(System(), handle); }
int Randomness(sqlite3_vfs*, int size, char* out) { return System()->xRandomness(System(), size, out); }
int Sleep(sqlite3_vfs*, int micros) { return System()->xSleep(System(), micros); }
int CurrentTime(sqlite3_vfs*, double* now) { return System()->xCurrentTime(System(), now); }
int GetLastError(sqlite3_vfs*, int size, char* message) {
  return System()->xGetLastError ? System()->xGetLastError(System(), size, message) : 0;
}

}  // namespace

const char* SealedPagesVfs() {
  // Static because SQLite keeps the pointer and links the struct into its list of VFSes.
  static sqlite3_vfs vfs = {
      .iVersion = 1,
      .szOsFile = static_cast<int>(sizeof(SealedFile)),
      .mxPathname = 512,
      .pNext = nullptr,
      .zName = "kdl-sealed-pages",
      .pAppData = nullptr,
      .xOpen = OpenFile,
      .xDelete = Delete,
      .xAccess = Access,
      .xFullPathname = FullPathname,
      .xDlOpen = DlOpen,
      .xDlError = DlError,
      .xDlSym = DlSym,
      .xDlClose = DlClose,
      .xRandomness = Randomness,
      .xSleep = Sleep,
      .xCurrentTime = CurrentTime,
      .xGetLastError = GetLastError,
      .xCurrentTimeInt64 = nullptr,
      .xSetSystemCall = nullptr,
      .xGetSystemCall = nullptr,
      .xNextSystemCall = nullptr,
  };
  // Registered once, on the first call; the 0 leaves the default VFS in place. A failure is
  // remembered too, so later calls also return null.
  static const bool registered = sqlite3_vfs_register(&vfs, 0) == SQLITE_OK;
  return registered ? vfs.zName : nullptr;
}

}  // namespace ado::detail
