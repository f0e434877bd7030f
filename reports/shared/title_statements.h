#pragma once
// The statements of the target language list and of the project overview's count line, by the
// request's report level. None for a level outside 1 to `highest_level` (4 for the analysis and
// update reports, 3 for the RFQ and status reports): the layout's stored statement runs.
#include <optional>
#include <string>
#include <string_view>

#include "tly_globals.h"

namespace reports::shared {

// The highest report level of each kind's statements.
inline constexpr int kAnalysisLevels = 4;
inline constexpr int kUpdateLevels = 4;
inline constexpr int kRfqLevels = 3;
inline constexpr int kStatusLevels = 3;

// The project row of the main layouts and the source language row that publishes the source
// language ID, at every level.
inline constexpr std::string_view kProjectRow = "select * from MainProject";
inline constexpr std::string_view kSourceLanguageRow =
    "select Languages.LangName,MainProject.SrcLanguageID from Languages,MainProject "
    "where Languages.LangID=MainProject.SrcLanguageID";

std::optional<std::string> TargetLanguages(const service::TlyGlobals& request, int highest_level);
std::optional<std::string> OverviewCount(const service::TlyGlobals& request, int highest_level);

}  // namespace reports::shared
