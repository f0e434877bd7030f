#pragma once
// GUIDs in registry form: "{01234567-89AB-CDEF-0123-456789ABCDEF}".
#include <optional>
#include <string>
#include <string_view>

#include "com/types.h"

namespace com {

std::string GuidToString(const GUID& guid);
std::optional<GUID> GuidFromString(std::string_view text);  // letter case ignored

}  // namespace com
