#pragma once
// The host program's own string table, read while a thread has no language module loaded. The
// host registers it as the path of a language resource file in the automation runtime
// (KdlSetHostResourcePath); until it does, or when that file cannot be loaded, the table is
// empty. The loaded file is shared by the process and reloaded when the registered path changes.
#include <cstdint>
#include <memory>
#include <string>

#include "win/resource_module.h"

namespace win {

// None when no path is registered or the registered file does not load.
std::shared_ptr<const ResourceModule> HostStringTable();

// Why the registered file did not load ("<path>: <reason>"); "" when it loaded or when no path
// is registered.
std::string HostStringTableFailure();

// LoadString on the host's table; 0 when it is empty or lacks the string.
int LoadHostString(std::int32_t id, char* buffer, int size);

}  // namespace win
