#pragma once
// Wrapping a control's text into the lines it prints.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "reporting/font.h"
#include "text_metrics.h"

namespace reporting {

// Splits `text` at carriage returns and line feeds ("\r\n" is one break), then wraps each line
// to `width_twips` as it prints in `font`: at the last blank that fits (the blank is dropped) or
// between East Asian wide characters. A word wider than the whole width is never cut: it takes a
// line of its own and runs past the width, as a number does.
// The lines point into `text`; `lines` is cleared first, so that one vector serves many texts.
void WrapText(std::string_view text, std::int32_t width_twips, const Font& font, std::vector<std::string_view>& lines);
// The same with the font's measure at hand.
void WrapText(std::string_view text, std::int32_t width_twips, TextMeasure& measure, std::vector<std::string_view>& lines);

}  // namespace reporting
