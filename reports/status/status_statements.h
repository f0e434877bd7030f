#pragma once
// The statements of the status report's layouts. Language IDs are spliced as numbers and
// component IDs with their quotes doubled; a language ID that is not a whole number throws.
#include <optional>
#include <string>
#include <string_view>

#include "tly_globals.h"

namespace reports::status {

// The status groups of the overall lines by the request's level; none outside 1 to 3 (the
// layout's stored statement runs).
std::optional<std::string> StatusOverall(const service::TlyGlobals& request);

// The target languages of the report by level; none outside 1 to 3.
std::optional<std::string> StatusLanguages(const service::TlyGlobals& request);

// The status groups of one language's active components.
std::string StatusOfLanguage(std::string_view lang_id);

// The active components of one language; with `id_list`, only the selected ones among them.
std::string ComponentsOfLanguage(std::string_view lang_id);
std::string ComponentsOfLanguageL3(std::string_view lang_id, std::string_view id_list);

// The number of a language's active components, as TotNum.
std::string LanguageComponentTotal(std::string_view lang_id);

// The status groups of one language component's active files, by status.
std::string StatusOfComponent(std::string_view lang_id, std::string_view component_id);

// The number of a language component's active files, as TotNum.
std::string ComponentFileTotal(std::string_view lang_id, std::string_view component_id);

}  // namespace reports::status
