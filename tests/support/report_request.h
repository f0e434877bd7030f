#pragma once
// Makes a report the way a host's report method does: through the request road, with the
// component's layouts, over a fixture database. MakeReport runs on a fresh thread (so the request
// state and the kept main layouts start empty); MakeReportOnThisThread inside RunOnFreshThread
// makes several requests in a row on one thread, as a host does.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "report_kinds.h"
#include "scratch_folder.h"

namespace test_support {

struct HostRequest {
  service::ReportKind kind = service::ReportKind::Analysis;
  std::int32_t level = 1;
  std::vector<std::string> ids;  // passed as a collection
  std::string lang_id;
  std::string component_id;
  bool analysis_done = false;  // the update report's blnAnalysisDone
  std::string password;        // the database password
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
ReportFiles MakeReport(const HostRequest& request, const std::filesystem::path& database,
                       const std::filesystem::path& folder);
ReportFiles MakeReportOnThisThread(const HostRequest& request, const std::filesystem::path& database,
                                   const std::filesystem::path& folder);

// Runs `requests` on a new thread and waits for it; rethrows what it throws.
void RunOnFreshThread(const std::function<void()>& requests);

// Captions from the host's English string table, as under the tallyra host, and the language
// files of `language_folder` (a "Lng" folder) where the component looks for them.
void UseLanguageFiles(const std::filesystem::path& language_folder);

}  // namespace test_support
