#pragma once
// The row statements of the language and component blocks, which the analysis and update
// reports share. Each delivers the analysis columns and the four band totals; an owner without
// an analysis record still yields a row, with Null figures.
#include <optional>
#include <string>
#include <string_view>

#include "tly_globals.h"

namespace reports::shared {

// Every target language (level 1), or the selected ones (`id_list`, level 2), by name.
std::string LanguageRowsL1();
std::string LanguageRowsL2(std::string_view id_list);

// The active language components of one target language with both settings IDs, in database
// order. `lang_id` is the language ID as text; a text that is not a whole number throws.
std::string ComponentRowsOfLanguage(std::string_view lang_id);
// The selected components (level 3) or the one component (level 4) of the report language.
std::string ComponentRowsL3(std::string_view lang_id, std::string_view id_list);
std::string ComponentRowsL4(std::string_view lang_id, std::string_view component_id);

// The statement a block's start handler sets for the request's level: the language rows at
// levels 1 and 2, the component rows at levels 3 and 4; none at the other levels, where the
// parent writes it or the layout's stored statement runs.
std::optional<std::string> LanguageRowsOfRequest(const service::TlyGlobals& request);
std::optional<std::string> ComponentRowsOfRequest(const service::TlyGlobals& request);

}  // namespace reports::shared
