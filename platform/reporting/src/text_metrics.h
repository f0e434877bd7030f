#pragma once
// Widths of texts as they print in a report font, from the advances of the font file that
// fontconfig finds for the font's name, weight and slant (Arial: the metric-compatible
// Liberation Sans); characters the font lacks are measured in the font fontconfig finds for them.
#include <string_view>

#include "reporting/font.h"

namespace reporting {

// Twips at the font's size, without kerning, as the text prints on paper.
double TextWidthTwips(std::string_view utf8, const Font& font);

// Twips of one character.
double CharacterWidthTwips(char32_t c, const Font& font);

}  // namespace reporting
