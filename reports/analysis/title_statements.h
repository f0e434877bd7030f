#pragma once
// The statements of the target language list and of the project overview's count line, by the
// request's report level. None for a level outside 1 to 4: the layout's stored statement runs.
#include <optional>
#include <string>

#include "tly_globals.h"

namespace reports::analysis {

std::optional<std::string> TargetLanguages(const service::TlyGlobals& request);
std::optional<std::string> OverviewCount(const service::TlyGlobals& request);

}  // namespace reports::analysis
