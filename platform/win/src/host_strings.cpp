/*
 * Serves the host's strings from one resource file cached for the process. The public functions
 * all go through CurrentTable, which loads again only when the registered path differs from the
 * cached one.
 */
#include "win/host_strings.h"

#include <mutex>
#include <optional>
#include <string>

#include "com/host_slots.h"

namespace win {

namespace {

struct LoadedTable {
  std::shared_ptr<const ResourceModule> table;
  std::string failure;
};

// The table of the registered path, loaded again when the path changes.
LoadedTable CurrentTable() {
  static std::mutex mutex;
  static std::optional<std::string> loaded_path;
  static LoadedTable loaded;

  const char* registered = KdlGetHostResourcePath();
  std::optional<std::string> path;
  if (registered != nullptr && *registered != '\0') path = registered;

  std::lock_guard lock(mutex);
  if (path != loaded_path) {
    // A failure is cached like a table, so a bad path is not retried while it stays registered.
    // LastLoadError is kept per thread and has to be read right after the load.
    loaded.table = path ? ResourceModule::Load(*path) : nullptr;
    loaded.failure = path && !loaded.table ? LastLoadError() : std::string();
    loaded_path = path;
  }
  // The copy shares ownership, so a caller's table outlives a later reload.
  return loaded;
}

}  // namespace

std::shared_ptr<const ResourceModule> HostStringTable() { return CurrentTable().table; }

std::string HostStringTableFailure() { return CurrentTable().failure; }

int LoadHostString(std::int32_t id, char* buffer, int size) {
  if (auto table = HostStringTable()) return table->LoadString(id, buffer, size);
  if (buffer != nullptr && size > 0) buffer[0] = '\0';
  return 0;
}

}  // namespace win
