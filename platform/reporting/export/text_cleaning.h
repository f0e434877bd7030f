#pragma once
// What the exports do to a printed text before it reaches a file.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "common/text_width.h"

namespace reporting::detail {

// Splits at CR LF, CR or LF; makes the text valid UTF-8 (invalid bytes become U+FFFD) and
// turns the remaining control characters into blanks, so no line can break the layout.
std::vector<std::string> SplitLines(std::string_view text);

// Whether the text prints anything: not empty, not only line breaks.
inline bool PrintsSomething(std::string_view text) { return text.find_first_not_of("\r\n") != std::string_view::npos; }

// True when SplitLines would return `text` unchanged as its only line.
bool IsCleanLine(std::string_view text);

using common::DisplayWidth;

}  // namespace reporting::detail
