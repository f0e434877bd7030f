#include "loaded_database.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <unordered_map>
#include <vector>

#include "ado/ado.h"
#include "common/free_memory.h"
#include "common/utf.h"
#include "jet_file.h"
#include "jet_header.h"
#include "load_image.h"
#include "mdb_loader.h"

namespace ado::detail {
namespace {

FileIdentity IdentityOf(const struct stat& st) {
  return {st.st_dev, st.st_ino, st.st_size, st.st_mtim};
}

[[noreturn]] void ThrowOpenError(const std::string& path, int error) {
  if (error == ENOENT || error == ENOTDIR || path.empty()) throw Error("Could not find file '" + path + "'.");
  throw Error("Cannot open the file '" + path + "': " + std::strerror(error) + ".");
}

// Only a regular file is a database; anything else (a folder, a FIFO, a device) is refused before
// it is opened, since opening a FIFO waits for a writer that may never come.
void RequireRegularFile(const std::string& path, const struct stat& st) {
  if (S_ISREG(st.st_mode)) return;
  if (S_ISDIR(st.st_mode)) ThrowOpenError(path, EISDIR);
  throw Error("Cannot open the file '" + path + "': not a regular file.");
}

class ReadOnlyFile {
 public:
  // Non-blocking, so that a FIFO put in the file's place after the check cannot make it wait.
  explicit ReadOnlyFile(const std::string& path)
      : path_(path), fd_(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY)) {
    if (fd_ < 0) ThrowOpenError(path, errno);
  }
  ~ReadOnlyFile() { ::close(fd_); }
  ReadOnlyFile(const ReadOnlyFile&) = delete;
  ReadOnlyFile& operator=(const ReadOnlyFile&) = delete;

  struct stat Stat() const {
    struct stat st;
    if (::fstat(fd_, &st) != 0) ThrowOpenError(path_, errno);
    RequireRegularFile(path_, st);
    return st;
  }

  // The file for reading by the load and by the tables read in place (which may outlive this).
  std::shared_ptr<const JetFile> Share(std::size_t size) const {
    const int fd = ::fcntl(fd_, F_DUPFD_CLOEXEC, 0);
    if (fd < 0) ThrowOpenError(path_, errno);
    return std::make_shared<const JetFile>(fd, path_, size);
  }

 private:
  const std::string& path_;
  int fd_;
};

void CheckPassword(const LoadedDatabase& db, const std::u16string& given) {
  if (!db.AcceptsPassword(given)) throw Error("Not a valid password.");
}

std::shared_ptr<LoadedDatabase> Load(const std::string& path, const std::u16string& password) {
  const ReadOnlyFile file(path);
  const struct stat st = file.Stat();
  const std::shared_ptr<const JetFile> jet_file = file.Share(static_cast<std::size_t>(st.st_size));
  LoadImage image(*jet_file);
  JetHeader header = ReadJetHeader(image.bytes(), path);
  auto db = std::make_shared<LoadedDatabase>(IdentityOf(st), std::move(header.password));
  CheckPassword(*db, password);  // before the costly part
  if (header.database_key != 0) image.HoldAll();
  LoadMdbTables(image, jet_file, db->image());
  db->image().Finish();
  common::ReturnFreedMemory();  // the load's pages, batches and threads
  return db;
}

}  // namespace

std::shared_ptr<LoadedDatabase> OpenDatabase(const std::string& path, const std::string& password) {
  struct Entry {
    std::shared_ptr<LoadedDatabase> database;
    std::uint64_t last_use = 0;
  };
  // A host works on one project at a time; a few more stay loaded for the one it returns to.
  constexpr std::size_t kFilesKept = 4;
  thread_local std::unordered_map<std::string, Entry> cache;
  thread_local std::uint64_t uses = 0;
  const std::u16string given = common::Utf8ToUtf16(password);

  struct stat st;
  if (::stat(path.c_str(), &st) != 0) {
    const int error = errno;
    cache.erase(path);
    ThrowOpenError(path, error);
  }
  RequireRegularFile(path, st);
  auto it = cache.find(path);
  if (it != cache.end() && it->second.database->identity() == IdentityOf(st)) {
    CheckPassword(*it->second.database, given);
    it->second.last_use = ++uses;
    return it->second.database;
  }
  if (it != cache.end()) cache.erase(it);  // changed: the old copy lives on only in open recordsets
  auto db = Load(path, given);
  if (cache.size() >= kFilesKept) {
    auto oldest = cache.begin();
    for (auto e = cache.begin(); e != cache.end(); ++e) {
      if (e->second.last_use < oldest->second.last_use) oldest = e;
    }
    cache.erase(oldest);
  }
  cache.emplace(path, Entry{db, ++uses});
  return db;
}

}  // namespace ado::detail
