/*
 * Converts a GUID to and from braced, hyphenated hex text, independently of the machine's byte
 * order.
 */
#include "com/guid_text.h"

#include <cctype>
#include <cstdio>

namespace com {

std::string GuidToString(const GUID& g) {
  // 38 characters and the terminating null.
  char text[39];
  std::snprintf(text, sizeof text, "{%08X-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X}", g.Data1, g.Data2, g.Data3,
                g.Data4[0], g.Data4[1], g.Data4[2], g.Data4[3], g.Data4[4], g.Data4[5], g.Data4[6], g.Data4[7]);
  return text;
}

// Braces and hyphens must stand exactly where kShape has them; hex digits may be of either case.
std::optional<GUID> GuidFromString(std::string_view text) {
  static constexpr std::string_view kShape = "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}";
  if (text.size() != kShape.size()) return std::nullopt;
  std::uint8_t bytes[16];
  int nibbles = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (kShape[i] != 'X') {
      if (c != kShape[i]) return std::nullopt;
      continue;
    }
    if (!std::isxdigit(static_cast<unsigned char>(c))) return std::nullopt;
    const int value = std::isdigit(static_cast<unsigned char>(c)) ? c - '0' : std::tolower(c) - 'a' + 10;
    // The high digit comes first: "4F" stores 0x40, then ORs in 0x0F. The first step must assign,
    // since bytes starts uninitialised.
    if (nibbles % 2 == 0) {
      bytes[nibbles / 2] = static_cast<std::uint8_t>(value << 4);
    } else {
      bytes[nibbles / 2] |= static_cast<std::uint8_t>(value);
    }
    ++nibbles;
  }
  GUID g;
  // The text shows these fields most significant byte first.
  g.Data1 = (std::uint32_t{bytes[0]} << 24) | (std::uint32_t{bytes[1]} << 16) | (std::uint32_t{bytes[2]} << 8) | bytes[3];
  g.Data2 = static_cast<std::uint16_t>((bytes[4] << 8) | bytes[5]);
  g.Data3 = static_cast<std::uint16_t>((bytes[6] << 8) | bytes[7]);
  for (int i = 0; i < 8; ++i) g.Data4[i] = bytes[8 + i];
  return g;
}

}  // namespace com
