/*
 * Keeps one current key path in front of a file-backed store. OpenKey selects the path and
 * SetStringValue writes under it, throwing if no key is open.
 */
#include "win/registry_access.h"

#include <stdexcept>

namespace win {
namespace {

std::string HiveName(RegistryHive hive) {
  switch (hive) {
    case RegistryHive::CurrentUser: return "HKEY_CURRENT_USER";
  }
  throw std::invalid_argument("unknown registry hive");
}

}  // namespace

RegistryAccess::RegistryAccess(std::filesystem::path store_file) : store_(std::move(store_file)) {}

void RegistryAccess::OpenKey(RegistryHive hive, std::string_view key_path, bool create_when_missing) {
  // Cleared first, so that a missing key or an exception leaves no key open instead of the
  // previous one.
  open_key_.clear();
  std::string full = HiveName(hive);
  if (!key_path.empty()) full.append("\\").append(key_path);
  if (create_when_missing) {
    // Key() creates the missing levels, and Edit saves them at once, even if no value is ever set.
    store_.Edit([&](RegistryTree& tree) { tree.Key(full); });
  } else if (store_.Read().Find(full) == nullptr) {
    return;
  }
  open_key_ = std::move(full);
}

void RegistryAccess::SetStringValue(std::string_view name, std::string_view value) {
  if (!IsKeyOpen()) throw std::logic_error("no registry key is open");
  store_.SetString(open_key_, name, value);
}

}  // namespace win
