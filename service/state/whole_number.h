#pragma once
// Texts that stand for whole numbers: language IDs spliced into SQL, status codes read from a row.
#include <cstdint>
#include <optional>
#include <string_view>

namespace service {

// The whole number a text holds: decimal digits with an optional sign, blanks and tabs around
// them ignored. None for anything else ("10x3", "5.5", "") and beyond the 64-bit range.
std::optional<std::int64_t> ParseWholeNumber(std::string_view text);

// The same, for a 16-bit integer: none outside -32768 to 32767.
std::optional<std::int16_t> ParseInt16(std::string_view text);

}  // namespace service
