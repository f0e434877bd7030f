#pragma once
// Strict UTF-8 decoding: a description with malformed UTF-8 is an error, not silently repaired.
#include <optional>
#include <string>
#include <string_view>

namespace mkmdb {

// UTF-16 of `utf8`, or nothing when it is not well-formed UTF-8 (overlong forms, surrogates
// and code points above U+10FFFF included).
std::optional<std::u16string> DecodeUtf8(std::string_view utf8);

}  // namespace mkmdb
