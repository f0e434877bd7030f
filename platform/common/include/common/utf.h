#pragma once
// UTF-8 <-> UTF-16 conversion. Invalid input is replaced by U+FFFD, never rejected.
#include <string>
#include <string_view>

namespace common {

std::u16string Utf8ToUtf16(std::string_view utf8);
std::string Utf16ToUtf8(std::u16string_view utf16);

}  // namespace common
