/*
 * Measures text by decoding one code point at a time and adding up the columns GLib's Unicode
 * tables give it.
 */
#include "common/text_width.h"

#include <glib.h>

namespace common {

std::size_t DisplayWidth(char32_t c) {
  // ASCII skips the tables, control characters included: a tab counts as one column.
  if (c < 0x80) return 1;
  if (g_unichar_iszerowidth(c)) return 0;
  return g_unichar_iswide(c) ? 2 : 1;
}

std::size_t DisplayWidth(std::string_view utf8) {
  std::size_t width = 0;
  const gchar* p = utf8.data();
  const gchar* end = p + utf8.size();
  while (p < end) {
    width += DisplayWidth(static_cast<char32_t>(g_utf8_get_char(p)));
    p = g_utf8_next_char(p);
  }
  return width;
}

}  // namespace common
