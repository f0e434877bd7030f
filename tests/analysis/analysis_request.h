#pragma once
// The analysis tests' names for the request harness of tests/support (a request of the analysis
// kind unless it says otherwise).
#include <filesystem>

#include "report_request.h"

namespace analysis_test {

using AnalysisRequest = test_support::HostRequest;
using test_support::ReportFiles;
using test_support::ScratchFolder;
using test_support::UseLanguageFiles;

inline ReportFiles MakeAnalysisReport(const AnalysisRequest& request, const std::filesystem::path& database,
                                      const std::filesystem::path& folder) {
  return test_support::MakeReport(request, database, folder);
}

}  // namespace analysis_test
