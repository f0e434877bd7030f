#pragma once
// Wrapping a control's text into the lines it prints.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "reporting/font.h"

namespace reporting {

// Splits `text` at carriage returns and line feeds ("\r\n" is one break), then wraps each line
// to at most `columns` display columns (East Asian wide characters take two): at the last blank
// that fits, or inside a word that is longer than a line; a line holds at least one character.
// The blank at a wrap point is dropped.
std::vector<std::string> WrapText(std::string_view text, std::size_t columns);

// How many display columns of `font` fit into `width_twips`. A narrow character is taken as half
// an em wide (Arial's average), so a caption that fits its box on paper does not wrap here.
std::size_t ColumnsThatFit(std::int32_t width_twips, const Font& font);

}  // namespace reporting
