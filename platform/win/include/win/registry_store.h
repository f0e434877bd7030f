#pragma once
// The registry, kept in a file in the ".reg" text format ("Windows Registry Editor Version 5.00").
// Keys are full paths with backslashes, starting with the hive ("HKEY_CURRENT_USER\Software\...");
// key and value names compare without letter case, as the registry does. Every change reads the
// file, applies the edit and writes it back atomically (temporary file, fsync, rename) under an
// exclusive lock on a lock file beside it, so concurrent writers never lose each other's values.
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace win {

// The file named by KDL_REGISTRY, else $XDG_CONFIG_HOME (or ~/.config) + "/kdltallyra/registry.reg".
std::filesystem::path DefaultRegistryPath();

// Orders names without regard to letter case (ASCII letters), as the registry compares them.
struct CaseInsensitiveLess {
  using is_transparent = void;
  bool operator()(std::string_view a, std::string_view b) const;
};

// One key's string values, by name (the default value has the empty name).
struct RegistryKey {
  std::map<std::string, std::string, CaseInsensitiveLess> values;
};

// The keys as a tree: each level of a path is one step down, so reading or creating a key costs
// the length of its path, however deep the tree.
class RegistryTree {
 public:
  // Creates the key (and its parents) when missing; each keeps the spelling of its name as first
  // written.
  RegistryKey& Key(std::string_view path);
  const RegistryKey* Find(std::string_view path) const;
  // Removes the key with every subkey; false when it was not there.
  bool DeleteTree(std::string_view path);
  // Removes the key, then each of its parents in turn, while it has neither values nor subkeys.
  void PruneEmpty(std::string_view path);
  bool Empty() const { return root_.subkeys.empty(); }

  // Throws std::runtime_error when a name or value holds a line break, which the format cannot hold.
  std::string Serialize() const;
  static RegistryTree Parse(std::string_view text);  // throws std::runtime_error on bad text

 private:
  struct Node {
    std::string name;  // as first written
    RegistryKey key;
    std::map<std::string, std::unique_ptr<Node>> subkeys;  // by lower-cased name
  };
  // The existing keys along `path`, from the hive down; shorter than the path where a key is missing.
  std::vector<Node*> Walk(std::string_view path) const;
  static void Write(const Node& node, std::string& path, std::string& out);

  Node root_;  // nameless; its subkeys are the hives
};

class RegistryStore {
 public:
  explicit RegistryStore(std::filesystem::path file = DefaultRegistryPath());

  // Reads, edits and writes back under the lock; throws std::runtime_error when the file cannot
  // be read or written.
  void Edit(const std::function<void(RegistryTree&)>& edit);
  RegistryTree Read() const;

  void SetString(std::string_view key, std::string_view name, std::string_view value);
  std::optional<std::string> GetString(std::string_view key, std::string_view name) const;

  const std::filesystem::path& file() const { return file_; }

 private:
  std::filesystem::path file_;
};

}  // namespace win
