#include "jet_text.h"

namespace mkmdb {
namespace {

// A character whose low byte is zero would read as a mode switch: no compression then.
bool Compressible(std::u16string_view text) {
  for (char16_t c : text) {
    if ((c & 0xFF) == 0) return false;
  }
  return true;
}

}  // namespace

void EncodeJetText(std::u16string_view text, bool allow_compression, std::vector<std::uint8_t>& out) {
  out.clear();
  if (text.empty()) return;
  // Plain UCS-2 starting with U+FEFF would look like the compressed marker: compress it.
  const bool starts_like_marker = text.front() == 0xFEFF;
  if ((allow_compression || starts_like_marker) && Compressible(text)) {
    out.reserve(text.size() + 4);
    out.push_back(0xFF);
    out.push_back(0xFE);
    bool one_byte = true;
    for (char16_t c : text) {
      const bool narrow = c <= 0xFF;
      if (narrow != one_byte) {
        out.push_back(0x00);
        one_byte = narrow;
      }
      out.push_back(static_cast<std::uint8_t>(c));
      if (!narrow) out.push_back(static_cast<std::uint8_t>(c >> 8));
    }
    if (out.size() < 2 * text.size() || starts_like_marker) return;
    out.clear();
  }
  out.reserve(2 * text.size());
  for (char16_t c : text) {
    out.push_back(static_cast<std::uint8_t>(c));
    out.push_back(static_cast<std::uint8_t>(c >> 8));
  }
}

}  // namespace mkmdb
