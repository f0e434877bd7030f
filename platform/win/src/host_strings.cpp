#include "win/host_strings.h"

#include <mutex>
#include <optional>
#include <string>

#include "com/host_slots.h"

namespace win {

std::shared_ptr<const ResourceModule> HostStringTable() {
  static std::mutex mutex;
  static std::optional<std::string> loaded_path;
  static std::shared_ptr<const ResourceModule> table;

  const char* registered = KdlGetHostResourcePath();
  std::optional<std::string> path;
  if (registered != nullptr && *registered != '\0') path = registered;

  std::lock_guard lock(mutex);
  if (path != loaded_path) {
    table = path ? ResourceModule::Load(*path) : nullptr;
    loaded_path = path;
  }
  return table;
}

int LoadHostString(std::int32_t id, char* buffer, int size) {
  if (auto table = HostStringTable()) return table->LoadString(id, buffer, size);
  if (buffer != nullptr && size > 0) buffer[0] = '\0';
  return 0;
}

}  // namespace win
