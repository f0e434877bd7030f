#pragma once
#include <cstddef>
#include <string_view>

namespace common {

// Columns a UTF-8 text takes in a fixed-pitch rendering: East Asian wide characters take two,
// combining marks none, everything else one.
std::size_t DisplayWidth(std::string_view utf8);
std::size_t DisplayWidth(char32_t c);

}  // namespace common
