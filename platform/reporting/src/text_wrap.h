#pragma once
// Wrapping a control's text into the lines it prints.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace reporting {

// Splits `text` at carriage returns and line feeds ("\r\n" is one break), then wraps each line
// to at most `columns` characters (UTF-8 code points): at the last blank that fits, or inside a
// word that is longer than a line. The blank at a wrap point is dropped.
std::vector<std::string> WrapText(std::string_view text, std::size_t columns);

}  // namespace reporting
