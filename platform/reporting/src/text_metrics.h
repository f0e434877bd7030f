#pragma once
// Widths of texts as they print in a report font, from the advances of the font file that
// fontconfig finds for the font's name, weight and slant (Arial: the metric-compatible
// Liberation Sans); characters the font lacks are measured in the font fontconfig finds for them.
#include <string_view>

#include "reporting/font.h"

namespace reporting {

namespace detail {
class ThreadFonts;
struct FontAdvances;
}  // namespace detail

// Measures texts in one font on this thread: made once for the texts of a control.
class TextMeasure {
 public:
  explicit TextMeasure(const Font& font);  // `font` must outlive the measure

  // Twips at the font's size, without kerning, as the text prints on paper.
  double Width(std::string_view utf8);
  double Width(char32_t c);

 private:
  const Font& font_;
  detail::ThreadFonts* fonts_;
  detail::FontAdvances* measured_;
  double em_twips_;
};


}  // namespace reporting
