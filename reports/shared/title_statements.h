#pragma once
// The statements of the target language list and of the project overview's count line, by the
// request's report level. None for a level outside 1 to `highest_level` (4 for the analysis and
// update reports, 3 for the RFQ and status reports): the layout's stored statement runs.
#include <optional>
#include <string>

#include "tly_globals.h"

namespace reports::shared {

// The highest report level of each kind's statements.
inline constexpr int kAnalysisLevels = 4;
inline constexpr int kUpdateLevels = 4;
inline constexpr int kRfqLevels = 3;
inline constexpr int kStatusLevels = 3;

std::optional<std::string> TargetLanguages(const service::TlyGlobals& request, int highest_level);
std::optional<std::string> OverviewCount(const service::TlyGlobals& request, int highest_level);

}  // namespace reports::shared
