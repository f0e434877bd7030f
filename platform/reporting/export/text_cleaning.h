#pragma once
// What the exports do to a printed text before it reaches a file.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace reporting::detail {

// Splits at CR LF, CR or LF; makes the text valid UTF-8 (invalid bytes become U+FFFD) and
// turns the remaining control characters into blanks, so no line can break the layout.
std::vector<std::string> SplitLines(std::string_view text);

// Columns the text takes in a fixed-pitch rendering: East Asian wide characters take two,
// combining marks none.
std::size_t DisplayWidth(std::string_view utf8);

}  // namespace reporting::detail
