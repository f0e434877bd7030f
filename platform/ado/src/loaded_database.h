#pragma once
// One database file as loaded on this thread, and the thread's cache of them.
#include <sys/types.h>

#include <ctime>
#include <memory>
#include <string>

#include "sqlite_image.h"
#include "statement_cache.h"
#include "statement_forms.h"

namespace ado::detail {

// What tells a file's versions apart: a change of any of these means the file changed.
struct FileIdentity {
  dev_t device = 0;
  ino_t inode = 0;
  off_t size = 0;
  std::timespec modified{};

  bool operator==(const FileIdentity& o) const {
    return device == o.device && inode == o.inode && size == o.size && modified.tv_sec == o.modified.tv_sec &&
           modified.tv_nsec == o.modified.tv_nsec;
  }
};

class LoadedDatabase {
 public:
  LoadedDatabase(FileIdentity identity, std::u16string password)
      : identity_(identity), password_(std::move(password)) {}

  const FileIdentity& identity() const { return identity_; }
  // Jet compares the password exactly; a database without one accepts any.
  bool AcceptsPassword(const std::u16string& given) const { return password_.empty() || password_ == given; }
  SqliteImage& image() { return image_; }
  StatementCache& statements() { return statements_; }
  StatementForms& forms() { return forms_; }

 private:
  FileIdentity identity_;
  std::u16string password_;
  SqliteImage image_;
  StatementCache statements_;  // destroyed before the image it was prepared on
  StatementForms forms_;
};

// The thread's copy of the database at `path`, (re)loaded when the file is new or has changed.
// Throws Error: missing file, unreadable file, not a Jet 4 database, wrong password.
std::shared_ptr<LoadedDatabase> OpenDatabase(const std::string& path, const std::string& password);

}  // namespace ado::detail
