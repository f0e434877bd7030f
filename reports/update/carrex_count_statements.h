#pragma once
// The statements of the update report's count lines and counter, by the position the request
// state gives (glngSubReportLevel). Each yields one row with one count column.
#include <optional>
#include <string>

#include "tly_globals.h"

namespace reports::update {

enum class CarrexCount { WithCUProtection, WithoutCUProtection, NotProcessed };

// Language files whether active or not. Position 1: every target language, that is every
// language but the source language this request published (gstrSrcLanguageID), or the project's
// own MainProject.SrcLanguageID when it published none; position 3: the component
// gstrComponentID in gstrLangID; any other position: the language gstrLangID. A language ID that
// is not a whole number throws.
std::string CarrexCountStatement(CarrexCount count, const service::TlyGlobals& request);

// The counter's statement: active components of gstrLangID at position 2, active files of the
// component gstrComponentID in gstrLangID at position 3; none at any other position.
std::optional<std::string> ItemCountStatement(const service::TlyGlobals& request);

}  // namespace reports::update
