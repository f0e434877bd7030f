/*
 * Keeps a tree of keys and string values as text in one file. Edit locks, reads and parses the
 * file, lets a callback change the tree, then serializes it and replaces the file; Read does the
 * first half without the lock. SetString and GetString are built on these two. Key names are
 * looked up in lower case, while the spelling first given is the one written out. Failures are
 * thrown as std::runtime_error.
 */
#include "win/registry_store.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <vector>

namespace win {
namespace {

constexpr std::string_view kSignature = "Windows Registry Editor Version 5.00";

// Changes ASCII letters only and does not depend on the locale. Bytes of multi-byte UTF-8
// characters pass unchanged, so accented letters that differ in case stay different.
char Lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

std::string Lowered(std::string_view s) {
  std::string out(s);
  std::transform(out.begin(), out.end(), out.begin(), Lower);
  return out;
}

// As deep as the registry lets a tree go (writing the tree back recurses once per level).
constexpr std::size_t kMaxKeyDepth = 512;

// Splits at backslashes and throws on the first bad level. A leading, trailing or doubled
// backslash gives an empty part and is refused: "A\\B" with two backslashes fails at its second
// level.
void CheckKeyPath(std::string_view path) {
  if (path.empty()) throw std::runtime_error("registry: empty key path");
  std::size_t start = 0;
  for (std::size_t depth = 1;; ++depth) {
    const std::size_t end = path.find('\\', start);
    const std::string_view part = path.substr(start, end == std::string_view::npos ? path.npos : end - start);
    // Quotes at most 200 bytes of the path, so a huge path does not make a huge message.
    if (part.empty()) throw std::runtime_error("registry: key path with an empty name: " + std::string(path.substr(0, 200)));
    // Depth counts from 1, so 512 levels pass and the 513th throws.
    if (depth > kMaxKeyDepth) {
      throw std::runtime_error("registry: key path deeper than " + std::to_string(kMaxKeyDepth) + " levels");
    }
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  // Serialize puts the path on a single bracketed line; a break inside it would be read back as
  // two lines.
  if (path.find_first_of("\r\n") != std::string_view::npos) {
    throw std::runtime_error("registry: key path with a line break");
  }
}

void CheckStorable(std::string_view text, std::string_view what) {
  // The explicit length 3 keeps the zero character in the set; without it the view would end
  // before the zero.
  if (text.find_first_of(std::string_view("\r\n\0", 3)) != std::string_view::npos) {
    throw std::runtime_error("registry: " + std::string(what) + " holds a line break or a zero character");
  }
}

// Puts a backslash before each backslash and quote, the two characters ReadQuoted unescapes. The
// text a\b is written as "a\\b" and read back as a\b.
std::string Quoted(std::string_view s) {
  std::string out = "\"";
  for (char c : s) {
    if (c == '\\' || c == '"') out.push_back('\\');
    out.push_back(c);
  }
  out.push_back('"');
  return out;
}

// Reads a quoted string starting at text[pos] == '"'; pos ends after the closing quote.
bool ReadQuoted(std::string_view text, std::size_t& pos, std::string& out) {
  if (pos >= text.size() || text[pos] != '"') return false;
  // On failure, out may hold part of the text and pos may have moved, so callers must give up on
  // the line.
  out.clear();
  for (++pos; pos < text.size(); ++pos) {
    const char c = text[pos];
    if (c == '"') {
      ++pos;
      return true;
    }
    if (c == '\\') {
      if (++pos >= text.size()) return false;
      // Other escapes, such as \n, are refused, since Quoted never writes them.
      if (text[pos] != '\\' && text[pos] != '"') return false;
    }
    out.push_back(text[pos]);
  }
  return false;
}

// Dropping the carriage return as well lets Parse read files with CRLF line ends.
std::string_view TrimRight(std::string_view s) {
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
  return s;
}

std::runtime_error BadLine(std::size_t number, std::string_view why) {
  return std::runtime_error("registry text, line " + std::to_string(number) + ": " + std::string(why));
}

// Reads errno, so it must run before any other system call, such as close, can change it.
std::string ErrnoText(const std::string& what, const std::filesystem::path& file) {
  return what + " " + file.string() + ": " + std::strerror(errno);
}

// An exclusive flock held for the life of the object.
class FileLock {
 public:
  explicit FileLock(const std::filesystem::path& lock_file) {
    // Close-on-exec matters here: a started program that inherited the descriptor would keep the
    // lock held after the destructor closed this copy.
    fd_ = ::open(lock_file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    if (fd_ < 0) throw std::runtime_error(ErrnoText("cannot open the lock file", lock_file));
    // Waits until the lock is free. A signal can interrupt the wait with EINTR, which is no
    // failure, so the call is repeated.
    while (::flock(fd_, LOCK_EX) != 0) {
      if (errno != EINTR) {
        const std::string message = ErrnoText("cannot lock", lock_file);
        ::close(fd_);
        throw std::runtime_error(message);
      }
    }
  }
  ~FileLock() { ::close(fd_); }  // closing releases the lock
  // A copy would close the same descriptor twice and release the lock too early.
  FileLock(const FileLock&) = delete;
  FileLock& operator=(const FileLock&) = delete;

 private:
  int fd_ = -1;
};

// Opened without waiting, so that a FIFO in the file's place is refused instead of waited on.
std::optional<std::string> ReadWholeFile(const std::filesystem::path& file) {
  const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) {
    // Only a missing file gives nullopt. An existing empty file gives an empty string, which Parse
    // refuses.
    if (errno == ENOENT) return std::nullopt;
    throw std::runtime_error(ErrnoText("cannot read the registry file", file));
  }
  struct stat st{};
  std::string refusal;
  // Asks the open descriptor, not the path, so the type checked belongs to the very file that is
  // read below.
  if (::fstat(fd, &st) != 0) {
    refusal = ErrnoText("cannot read the registry file", file);
  } else if (S_ISDIR(st.st_mode)) {
    // fstat succeeded here, so errno says nothing useful and the error text is taken from EISDIR
    // directly.
    refusal = "cannot read the registry file " + file.string() + ": " + std::strerror(EISDIR);
  } else if (!S_ISREG(st.st_mode)) {
    refusal = "cannot read the registry file " + file.string() + ": not a regular file";
  }
  if (!refusal.empty()) {
    ::close(fd);
    throw std::runtime_error(refusal);
  }
  std::string text;
  char buffer[8192];
  // Reads until read returns 0 instead of relying on the size from fstat; a short read is simply
  // appended.
  while (true) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n == 0) break;
    if (n < 0) {
      if (errno == EINTR) continue;
      const std::string message = ErrnoText("cannot read the registry file", file);
      ::close(fd);
      throw std::runtime_error(message);
    }
    text.append(buffer, static_cast<std::size_t>(n));
  }
  ::close(fd);
  return text;
}

// write may accept only part of the text, so the accepted bytes are cut off the front and the rest
// is tried again. The caller keeps ownership of fd.
void WriteAll(int fd, std::string_view text, const std::filesystem::path& file) {
  while (!text.empty()) {
    const ssize_t n = ::write(fd, text.data(), text.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      throw std::runtime_error(ErrnoText("cannot write", file));
    }
    text.remove_prefix(static_cast<std::size_t>(n));
  }
}

// Temporary file beside the target, flushed to disk, then renamed over it.
void ReplaceFile(const std::filesystem::path& file, std::string_view text) {
  std::filesystem::path temporary = file;
  // Staying in the same folder keeps the rename within one file system. The process id separates
  // processes, as in registry.reg.tmp1234; within one process, the lock held by Edit keeps two
  // writers from sharing the name.
  temporary += ".tmp" + std::to_string(::getpid());
  const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (fd < 0) throw std::runtime_error(ErrnoText("cannot create", temporary));
  try {
    WriteAll(fd, text, temporary);
    // Flushed before the rename, so that a crash cannot leave the final name on a file whose
    // contents never reached the disk.
    if (::fsync(fd) != 0) throw std::runtime_error(ErrnoText("cannot flush", temporary));
  } catch (...) {
    ::close(fd);
    ::unlink(temporary.c_str());
    throw;
  }
  // close can still report a write error, and in that case the rename is not tried, so the old
  // file stays.
  if (::close(fd) != 0 || ::rename(temporary.c_str(), file.c_str()) != 0) {
    const std::string message = ErrnoText("cannot replace the registry file", file);
    ::unlink(temporary.c_str());
    throw std::runtime_error(message);
  }
  // A bare file name has no parent path; its folder is the current directory.
  const std::filesystem::path folder = file.has_parent_path() ? file.parent_path() : ".";
  // Syncing the folder makes the rename itself durable. Failures are ignored, because the new file
  // is already in place by then.
  const int folder_fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folder_fd >= 0) {
    ::fsync(folder_fd);
    ::close(folder_fd);
  }
}

RegistryTree ParseFile(const std::filesystem::path& file, const std::optional<std::string>& text) {
  // A missing file counts as an empty tree, so the first Edit can start from nothing.
  if (!text) return {};
  try {
    return RegistryTree::Parse(*text);
  } catch (const std::runtime_error& e) {
    // Parse knows only line numbers, so the file's path is put in front here.
    throw std::runtime_error(file.string() + ": " + e.what());
  }
}

}  // namespace

// Orders by lower-cased characters, a prefix before the longer name: "ab" comes before "ABC",
// while "Key" and "KEY" count as the same map key.
bool CaseInsensitiveLess::operator()(std::string_view a, std::string_view b) const {
  return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                      [](char x, char y) { return Lower(x) < Lower(y); });
}

// Takes the first source that is set and not empty. KDL_REGISTRY names the file itself; the others
// give a folder, so HOME=/home/u leads to /home/u/.config/kdltallyra/registry.reg when the first
// two are not usable.
std::filesystem::path DefaultRegistryPath() {
  if (const char* explicit_path = std::getenv("KDL_REGISTRY"); explicit_path && *explicit_path) {
    return explicit_path;
  }
  std::filesystem::path config;
  // A relative XDG_CONFIG_HOME is ignored, as the XDG rules ask, and the search goes on with HOME.
  if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && *xdg == '/') {
    config = xdg;
  } else if (const char* home = std::getenv("HOME"); home && *home) {
    config = std::filesystem::path(home) / ".config";
  } else if (const passwd* user = ::getpwuid(::getuid()); user && user->pw_dir) {
    config = std::filesystem::path(user->pw_dir) / ".config";
  } else {
    throw std::runtime_error("registry: no KDL_REGISTRY, XDG_CONFIG_HOME or home folder");
  }
  return config / "kdltallyra" / "registry.reg";
}

namespace {

// The names of a path's levels (the path checked first).
std::vector<std::string_view> Levels(std::string_view path) {
  // The views point into path, which must outlive them. The result is never empty: an empty path
  // gives one empty level, so callers may use back() on it.
  std::vector<std::string_view> levels;
  for (std::size_t start = 0;;) {
    const std::size_t end = path.find('\\', start);
    levels.push_back(path.substr(start, end == std::string_view::npos ? path.npos : end - start));
    if (end == std::string_view::npos) return levels;
    start = end + 1;
  }
}

}  // namespace

// Returns the nodes along the path, without the root, and stops at the first missing level. If
// only A\B exists, A\B\C gives two nodes for three levels; callers compare the two counts to learn
// whether the whole path exists.
std::vector<RegistryTree::Node*> RegistryTree::Walk(std::string_view path) const {
  std::vector<Node*> nodes;
  const Node* node = &root_;
  for (std::string_view level : Levels(path)) {
    const auto found = node->subkeys.find(Lowered(level));
    if (found == node->subkeys.end()) break;
    node = found->second.get();
    nodes.push_back(found->second.get());
  }
  return nodes;
}

RegistryKey& RegistryTree::Key(std::string_view path) {
  // Checked before the walk, so a bad path throws without leaving some of its levels behind.
  CheckKeyPath(path);
  Node* node = &root_;
  for (std::string_view level : Levels(path)) {
    auto [found, created] = node->subkeys.try_emplace(Lowered(level));
    // try_emplace puts in a null pointer, which must be filled at once, since the other walks
    // follow it unchecked. An existing key keeps its first spelling.
    if (created) {
      found->second = std::make_unique<Node>();
      found->second->name = level;
    }
    node = found->second.get();
  }
  // Each node has its own heap allocation, so this reference stays good while other keys are
  // added.
  return node->key;
}

// The pointer leads into the tree and is good only while the tree and that key exist. An empty
// path gives null, because Key() never creates an empty name.
const RegistryKey* RegistryTree::Find(std::string_view path) const {
  const std::vector<Node*> nodes = Walk(path);
  return nodes.size() == Levels(path).size() ? &nodes.back()->key : nullptr;
}

bool RegistryTree::DeleteTree(std::string_view path) {
  const std::vector<std::string_view> levels = Levels(path);
  std::vector<Node*> nodes = Walk(path);
  // A partly existing path deletes nothing; without this check its deepest existing node would be
  // taken for the target.
  if (nodes.size() != levels.size()) return false;
  Node* parent = nodes.size() > 1 ? nodes[nodes.size() - 2] : &root_;
  // Erasing the entry destroys its node, and with it all the subkeys.
  parent->subkeys.erase(Lowered(levels.back()));
  return true;
}

// Removes empty keys from the deepest existing level upwards and stops at the first with a value
// or a subkey. For A\B\C with nothing in B or C and a value in A, first C goes, then B, and A
// stays.
void RegistryTree::PruneEmpty(std::string_view path) {
  const std::vector<std::string_view> levels = Levels(path);
  const std::vector<Node*> nodes = Walk(path);
  for (std::size_t depth = nodes.size(); depth > 0; --depth) {
    const Node* node = nodes[depth - 1];
    if (!node->key.values.empty() || !node->subkeys.empty()) return;
    Node* parent = depth > 1 ? nodes[depth - 2] : &root_;
    // nodes[i] belongs to levels[i] because Walk follows the levels in order, so the same index
    // names the entry to erase.
    parent->subkeys.erase(Lowered(levels[depth - 1]));
  }
}

// Each key before its subkeys, the subkeys in the order of their lower-cased names.
void RegistryTree::Write(const Node& node, std::string& path, std::string& out) {
  out += '[';
  out += path;
  out += "]\n";
  for (const auto& [name, value] : node.key.values) {
    // Throws while the text is still being built in memory, so Edit never reaches ReplaceFile and
    // the file stays as it was.
    CheckStorable(name, "a value name");
    CheckStorable(value, "the value of " + name);
    // An empty name is the key's default value, written as @ without quotes; Parse turns @ back
    // into an empty name.
    out += name.empty() ? "@" : Quoted(name);
    out += '=';
    out += Quoted(value);
    out += '\n';
  }
  out += '\n';
  for (const auto& [lowered, subkey] : node.subkeys) {
    // One path buffer serves the whole recursion. Cutting it back to this length afterwards gives
    // the next subkey its parent's path again.
    const std::size_t length = path.size();
    path += '\\';
    path += subkey->name;
    Write(*subkey, path, out);
    path.resize(length);
  }
}

// The root has no line of its own; each top-level key starts a path. An empty tree gives just the
// signature and a blank line, which Parse accepts.
std::string RegistryTree::Serialize() const {
  std::string out(kSignature);
  out += "\n\n";
  for (const auto& [lowered, hive] : root_.subkeys) {
    std::string path = hive->name;
    Write(*hive, path, out);
  }
  return out;
}

RegistryTree RegistryTree::Parse(std::string_view text) {
  // Skips a UTF-8 byte order mark, which would otherwise make the signature line differ.
  if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
  RegistryTree tree;
  RegistryKey* current = nullptr;
  bool signed_text = false;
  std::size_t number = 0;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    std::string_view line = TrimRight(text.substr(0, end));
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    ++number;
    // Comments and blank lines are not kept in the tree, so the next Edit writes the file without
    // them.
    if (line.empty() || line.front() == ';') continue;
    if (!signed_text) {
      // The first line that is neither blank nor a comment must be the signature, before any key
      // or value is taken.
      if (line != kSignature) throw BadLine(number, "not a registry file (expected \"" + std::string(kSignature) + "\")");
      signed_text = true;
      continue;
    }
    if (line.front() == '[') {
      // A lone "[" fails here too, so the line has at least two characters when both brackets are
      // cut off below.
      if (line.back() != ']') throw BadLine(number, "key line without a closing bracket");
      const std::string_view path = line.substr(1, line.size() - 2);
      // In .reg files "[-" asks for a key to be deleted, which is a command and not stored data.
      if (path.starts_with('-')) throw BadLine(number, "a key deletion is not a registry state");
      try {
        // A key line that occurs again, in whatever ASCII case, goes on filling the same key.
        current = &tree.Key(path);
      } catch (const std::runtime_error& e) {
        throw BadLine(number, e.what());
      }
      continue;
    }
    if (!current) throw BadLine(number, "a value before the first key");
    std::string name;
    std::size_t pos = 0;
    if (line.front() == '@') {
      pos = 1;
    } else if (!ReadQuoted(line, pos, name)) {
      throw BadLine(number, "bad value name");
    }
    // For "a"="b" the name leaves pos at 3, on the equals sign; the value then starts at 4 and
    // leaves pos at 7, the line's size.
    if (pos >= line.size() || line[pos] != '=') throw BadLine(number, "missing '=' after the value name");
    ++pos;
    std::string value;
    if (!ReadQuoted(line, pos, value)) throw BadLine(number, "only string values are supported");
    if (pos != line.size()) throw BadLine(number, "text after the value");
    // If a name occurs again under the same key, the later value wins.
    current->values.insert_or_assign(std::move(name), std::move(value));
  }
  // Reached when the text is empty or has only blank lines and comments.
  if (!signed_text) throw BadLine(number, "not a registry file (empty)");
  return tree;
}

RegistryStore::RegistryStore(std::filesystem::path file) : file_(std::move(file)) {}

// The callback runs with the lock held and must not call Edit for the same file: the inner call
// would open the lock file anew and wait for the outer one forever. If the callback throws,
// nothing is written.
void RegistryStore::Edit(const std::function<void(RegistryTree&)>& edit) {
  if (file_.has_parent_path()) {
    std::error_code error;
    std::filesystem::create_directories(file_.parent_path(), error);
    if (error) throw std::runtime_error("cannot create the folder of " + file_.string() + ": " + error.message());
  }
  // The lock is on a separate file because ReplaceFile puts a new file under the name each time; a
  // lock on the old one would not stop a writer that opens the new one.
  std::filesystem::path lock_file = file_;
  lock_file += ".lock";
  // Taken before the read and held past the replace, so no other Edit can slip in between and have
  // its change overwritten.
  const FileLock lock(lock_file);
  const std::optional<std::string> before = ReadWholeFile(file_);
  RegistryTree tree = ParseFile(file_, before);
  edit(tree);
  const std::string after = tree.Serialize();
  // Skips the write when the text is unchanged. A missing file is still created, even for an empty
  // tree.
  if (before && *before == after) return;
  ReplaceFile(file_, after);
}

RegistryTree RegistryStore::Read() const {
  // Writers replace the file whole by a rename, so a reader never sees half a file.
  return ParseFile(file_, ReadWholeFile(file_));
}

// Creates the key if needed and replaces an existing value. A line break or zero character in name
// or value throws during serializing.
void RegistryStore::SetString(std::string_view key, std::string_view name, std::string_view value) {
  Edit([&](RegistryTree& tree) { tree.Key(key).values.insert_or_assign(std::string(name), std::string(value)); });
}

// Reads and parses the whole file on each call. A missing file, key or value all give nullopt,
// while a stored empty text comes back as an empty string.
std::optional<std::string> RegistryStore::GetString(std::string_view key, std::string_view name) const {
  const RegistryTree tree = Read();
  const RegistryKey* found = tree.Find(key);
  if (!found) return std::nullopt;
  const auto value = found->values.find(name);
  if (value == found->values.end()) return std::nullopt;
  return value->second;
}

}  // namespace win
