#pragma once
// Makes an analysis report the way a host's MakeAnalysisReport call does: through the request
// road, with the analysis layouts, over a fixture database, on a fresh thread (so the request
// state and the kept main layout start empty).
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "scratch_folder.h"

namespace analysis_test {

struct AnalysisRequest {
  std::int32_t level = 1;
  std::vector<std::string> ids;  // passed as a collection
  std::string lang_id;
  std::string component_id;
  std::string password;  // the database password
  // The object's Font, FontSize and CharSet properties.
  std::string font;
  std::int32_t font_size = 0;
  std::int32_t charset = 0;
  // Set as UILanguage before the request; none keeps the host's English strings.
  std::optional<std::int32_t> ui_language;
};

struct ReportFiles {
  std::filesystem::path txt;
  std::filesystem::path xls;
};

// Writes the two report files into `folder`; throws what the request throws.
ReportFiles MakeAnalysisReport(const AnalysisRequest& request, const std::filesystem::path& database,
                               const std::filesystem::path& folder);

// Captions from the host's English string table, as under the tallyra host, and the language
// files of `language_folder` (a "Lng" folder) where the component looks for them.
void UseLanguageFiles(const std::filesystem::path& language_folder);

using ScratchFolder = test_support::ScratchFolder;

}  // namespace analysis_test
