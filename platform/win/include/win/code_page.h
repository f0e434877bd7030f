#pragma once
// ANSI code pages: which one a locale uses, and conversion between its bytes and UTF-8.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace win {

// The locale that stands for the system default (English, United States).
inline constexpr std::int32_t kSystemDefaultLcid = 1033;

// The ANSI code page of a locale identifier: 1252 for the Western locales, 932 for Japanese,
// 936 / 950 for simplified / traditional Chinese, 949 for Korean, and so on. 0 means the
// system default locale; a locale without an ANSI code page of its own gets the default's.
unsigned AnsiCodePageOfLcid(std::int32_t lcid);

// Whether iconv can convert the code page (every code page the table above yields can).
bool IsSupportedCodePage(unsigned code_page);

// Bytes in the code page to UTF-8; a byte sequence that is invalid there becomes U+FFFD.
std::string AnsiToUtf8(std::string_view bytes, unsigned code_page);

// Strict forms: none when a byte sequence is invalid in the code page (or the code page is
// unknown), or when a character has no exact counterpart in it.
std::optional<std::string> AnsiToUtf8Strict(std::string_view bytes, unsigned code_page);
std::optional<std::string> Utf8ToAnsiStrict(std::string_view utf8, unsigned code_page);

}  // namespace win
