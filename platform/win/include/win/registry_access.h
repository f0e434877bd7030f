#pragma once
// A key of the registry opened for writing string values, on the file-backed registry store.
// Every failure of the store (a file that cannot be read or written) surfaces as
// std::runtime_error.
#include <filesystem>
#include <string>
#include <string_view>

#include "win/registry_store.h"

namespace win {

enum class RegistryHive { CurrentUser };

class RegistryAccess {
 public:
  explicit RegistryAccess(std::filesystem::path store_file = DefaultRegistryPath());

  // Opens `key_path` (backslash-separated, below the hive); creates it when missing and
  // `create_when_missing` is set. Leaves the key closed when it cannot be opened.
  void OpenKey(RegistryHive hive, std::string_view key_path, bool create_when_missing);
  bool IsKeyOpen() const { return !open_key_.empty(); }
  // Creates the value or replaces it; throws when no key is open.
  void SetStringValue(std::string_view name, std::string_view value);
  void CloseKey() { open_key_.clear(); }

 private:
  RegistryStore store_;
  std::string open_key_;  // full path with the hive; empty while closed
};

}  // namespace win
