#pragma once
// UTF-8 <-> UTF-16 conversion, UTF-8 decoding. Invalid input is replaced by U+FFFD, never rejected.
#include <string>
#include <string_view>

namespace common {

std::u16string Utf8ToUtf16(std::string_view utf8);
std::string Utf16ToUtf8(std::u16string_view utf16);

// The code point that starts at byte `i` of `utf8` (not past its end); moves `i` past it. An
// invalid byte gives U+FFFD and moves `i` by one.
char32_t NextCodePoint(std::string_view utf8, std::size_t& i);

}  // namespace common
