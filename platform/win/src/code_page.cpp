#include "win/code_page.h"

#include <iconv.h>

#include <cerrno>
#include <map>
#include <utility>

namespace win {
namespace {

// Locales whose code page is not that of their primary language.
unsigned CodePageOfSublanguage(std::int32_t lcid) {
  switch (lcid) {
    case 1028: case 3076: case 5124: return 950;   // Chinese: Taiwan, Hong Kong, Macao
    case 2052: case 4100: return 936;               // Chinese: PRC, Singapore
    case 2066: return 1361;                         // Korean (Johab)
    case 3098: case 7194: case 8218: return 1251;   // Serbian and Bosnian, Cyrillic
    case 2092: return 1251;                         // Azeri, Cyrillic
    case 2115: return 1251;                         // Uzbek, Cyrillic
    default: return 0;
  }
}

unsigned CodePageOfPrimaryLanguage(int primary) {
  switch (primary) {
    case 0x05: case 0x0E: case 0x15: case 0x18: case 0x1A: case 0x1B: case 0x1C: case 0x24:
      return 1250;  // Central European
    case 0x02: case 0x19: case 0x22: case 0x23: case 0x28: case 0x2F: case 0x3F: case 0x40:
    case 0x44: case 0x50:
      return 1251;  // Cyrillic
    case 0x08: return 1253;                                     // Greek
    case 0x1F: case 0x2C: case 0x43: return 1254;               // Turkish, Azeri, Uzbek (Latin)
    case 0x0D: return 1255;                                     // Hebrew
    case 0x01: case 0x20: case 0x29: return 1256;               // Arabic, Urdu, Farsi
    case 0x25: case 0x26: case 0x27: return 1257;               // Baltic
    case 0x2A: return 1258;                                     // Vietnamese
    case 0x1E: return 874;                                      // Thai
    case 0x11: return 932;                                      // Japanese
    case 0x04: return 936;                                      // Chinese
    case 0x12: return 949;                                      // Korean
    case 0x03: case 0x06: case 0x07: case 0x09: case 0x0A: case 0x0B: case 0x0C: case 0x0F:
    case 0x10: case 0x13: case 0x14: case 0x16: case 0x17: case 0x1D: case 0x21: case 0x2D:
    case 0x36: case 0x38: case 0x3E: case 0x41: case 0x56:
      return 1252;  // Western European
    default: return 0;  // no ANSI code page of its own (Unicode-only locales)
  }
}

// One converter per direction and code page, per thread (iconv_t keeps shift state).
class Converter {
 public:
  Converter(const std::string& to, const std::string& from) : cd_(iconv_open(to.c_str(), from.c_str())) {}
  Converter(const Converter&) = delete;
  Converter& operator=(const Converter&) = delete;
  ~Converter() {
    if (ok()) iconv_close(cd_);
  }
  bool ok() const { return cd_ != reinterpret_cast<iconv_t>(-1); }

  // Converts all of `in`; on an invalid or unconvertible sequence either fails (strict) or
  // writes `replacement` and skips one byte.
  std::optional<std::string> Run(std::string_view in, bool strict, std::string_view replacement) {
    iconv(cd_, nullptr, nullptr, nullptr, nullptr);
    std::string out;
    char buffer[1024];
    char* src = const_cast<char*>(in.data());
    size_t src_left = in.size();
    while (true) {
      char* dst = buffer;
      size_t dst_left = sizeof buffer;
      size_t rc = src_left == 0 ? iconv(cd_, nullptr, nullptr, &dst, &dst_left)
                                : iconv(cd_, &src, &src_left, &dst, &dst_left);
      out.append(buffer, dst - buffer);
      if (rc != static_cast<size_t>(-1)) {
        // glibc counts characters it converted inexactly; a strict caller refuses them.
        if (strict && rc > 0) return std::nullopt;
        if (src_left == 0) return out;
        continue;
      }
      if (errno == E2BIG) continue;
      if (strict) return std::nullopt;
      out.append(replacement);
      if (src_left > 0) {
        ++src;
        --src_left;
      }
      iconv(cd_, nullptr, nullptr, nullptr, nullptr);
    }
  }

 private:
  iconv_t cd_;
};

Converter& ConverterFor(unsigned code_page, bool to_utf8) {
  thread_local std::map<std::pair<unsigned, bool>, Converter> converters;
  auto key = std::make_pair(code_page, to_utf8);
  auto it = converters.find(key);
  if (it == converters.end()) {
    const std::string ansi = "CP" + std::to_string(code_page);
    it = converters
             .emplace(std::piecewise_construct, std::forward_as_tuple(key),
                      std::forward_as_tuple(to_utf8 ? "UTF-8" : ansi, to_utf8 ? ansi : "UTF-8"))
             .first;
  }
  return it->second;
}

constexpr std::string_view kReplacementCharacter = "\xEF\xBF\xBD";

}  // namespace

unsigned AnsiCodePageOfLcid(std::int32_t lcid) {
  if (lcid == 0) lcid = kSystemDefaultLcid;
  if (unsigned cp = CodePageOfSublanguage(lcid)) return cp;
  if (unsigned cp = CodePageOfPrimaryLanguage(lcid & 0x3FF)) return cp;
  return AnsiCodePageOfLcid(kSystemDefaultLcid);
}

bool IsSupportedCodePage(unsigned code_page) {
  return code_page != 0 && ConverterFor(code_page, true).ok() && ConverterFor(code_page, false).ok();
}

std::string AnsiToUtf8(std::string_view bytes, unsigned code_page) {
  Converter& converter = ConverterFor(code_page, true);
  if (!converter.ok()) return std::string(bytes);
  return *converter.Run(bytes, false, kReplacementCharacter);
}

std::optional<std::string> AnsiToUtf8Strict(std::string_view bytes, unsigned code_page) {
  Converter& converter = ConverterFor(code_page, true);
  if (!converter.ok()) return std::nullopt;
  return converter.Run(bytes, true, {});
}

std::optional<std::string> Utf8ToAnsiStrict(std::string_view utf8, unsigned code_page) {
  Converter& converter = ConverterFor(code_page, false);
  if (!converter.ok()) return std::nullopt;
  return converter.Run(utf8, true, {});
}

}  // namespace win
