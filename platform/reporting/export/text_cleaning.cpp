/*
 * Turns printed text into lines of valid UTF-8 without control characters. SplitLines repairs the
 * encoding before it splits; IsCleanLine tells without copying that a text needs neither.
 */
#include "text_cleaning.h"

#include <glib.h>

#include <memory>

namespace reporting::detail {
namespace {

std::string MakeValidUtf8(std::string_view text) {
  if (g_utf8_validate(text.data(), static_cast<gssize>(text.size()), nullptr)) return std::string(text);
  std::unique_ptr<gchar, decltype(&g_free)> valid(
      g_utf8_make_valid(text.data(), static_cast<gssize>(text.size())), &g_free);
  return valid.get();
}

bool IsControl(unsigned char c) { return c < 0x20 || c == 0x7f; }

}  // namespace

bool IsCleanLine(std::string_view text) {
  bool ascii = true;
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (IsControl(byte)) return false;
    ascii = ascii && byte < 0x80;
  }
  // Pure ASCII is valid UTF-8 already, so only texts with higher bytes pay for the validation.
  return ascii || g_utf8_validate(text.data(), static_cast<gssize>(text.size()), nullptr);
}

std::vector<std::string> SplitLines(std::string_view text) {
  const std::string valid = MakeValidUtf8(text);
  std::vector<std::string> lines(1);
  for (std::size_t i = 0; i < valid.size(); ++i) {
    // Bytes of a multibyte character are 0x80 or above, so testing single bytes cannot cut one
    // apart.
    const unsigned char c = static_cast<unsigned char>(valid[i]);
    if (c == '\r' || c == '\n') {
      if (c == '\r' && i + 1 < valid.size() && valid[i + 1] == '\n') ++i;
      lines.emplace_back();
    } else {
      lines.back().push_back(IsControl(c) ? ' ' : valid[i]);
    }
  }
  return lines;
}

}  // namespace reporting::detail
