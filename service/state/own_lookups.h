#pragma once
// The request's own look-ups on the project database: each opens its own connection, reads, and
// closes everything before it returns.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace service {

// The names of the selected files (`id_list`, the " in (...) " fragment) of one component that are
// active in one language, in file-name order, joined with ", ". Throws on a language ID that is
// not a whole number and on every database failure.
std::string FilesInReport(std::string_view connect_string, std::string_view lang_id,
                          std::string_view component_id, std::string_view id_list);

// The number of target languages of the project; none when the statement yields no row.
std::optional<std::int16_t> TargetLanguageCount(std::string_view connect_string);

// The `TotNum` of the first row of a count statement as a 16-bit integer; none without a row.
// Throws std::overflow_error when the count does not fit.
std::optional<std::int16_t> FirstTotNum(std::string_view connect_string, std::string_view sql);

}  // namespace service
