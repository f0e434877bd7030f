// The analysis report end to end: each request makes its ".txt", compared with the reviewed
// expected file, and its ".xls", read back by an independent reader.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "analysis_request.h"
#include "file_bytes.h"
#include "reviewed_report.h"
#include "test_environment.h"

namespace analysis_test {
namespace {

struct ReportCase {
  const char* name;  // the expected file tests/analysis/expected/<name>.txt
  const char* database;
  AnalysisRequest request;
};

void PrintTo(const ReportCase& c, std::ostream* out) { *out << c.name; }

class AnalysisReportTest : public ::testing::TestWithParam<ReportCase> {};

TEST_P(AnalysisReportTest, TextAsReviewedAndWorkbookWithTheSameContent) {
  const ReportCase& c = GetParam();
  ScratchFolder folder;
  const ReportFiles files = MakeAnalysisReport(c.request, FixtureDatabase(c.database), folder.path());
  test_support::CompareWithExpected(KDL_EXPECTED_FOLDER, KDL_ACTUAL_FOLDER, c.name,
                                    test_support::ReadFileBytes(files.txt));
  // A fixture of real-looking figures is also the reference for every figure of the workbook.
  test_support::ExpectWorkbookMatchesText(
      files, std::string(c.database) == "real_figures" ? FixtureDescription(c.database) : std::filesystem::path());
}

AnalysisRequest Level(std::int32_t level, std::vector<std::string> ids = {},
                      std::string lang_id = {}, std::string component_id = {}) {
  AnalysisRequest request;
  request.level = level;
  request.ids = std::move(ids);
  request.lang_id = std::move(lang_id);
  request.component_id = std::move(component_id);
  return request;
}

INSTANTIATE_TEST_SUITE_P(
    Requests, AnalysisReportTest,
    ::testing::Values(
        ReportCase{"project_level", "project", Level(1)},
        ReportCase{"language_level", "project", Level(2, {"1033", "1036", "1031"})},
        ReportCase{"component_level", "project", Level(3, {"C1", "O'N", "C4"}, "1031")},
        ReportCase{"file_level", "project", Level(4, {"F2", "F1", "F9", "F3"}, "1031", "C1")},
        ReportCase{"file_level_quoted_ids", "project", Level(4, {"F'5"}, "1031", "O'N")},
        ReportCase{"character_count_source", "cjk", Level(1)},
        // Ten target languages with figures at full precision over 47 pages; Italian's file blocks
        // follow two no-data messages, which places their rows 283 and 284 twips apart at a
        // half raster line.
        ReportCase{"real_figures_project_level", "real_figures", Level(1)},
        ReportCase{"real_figures_component_level", "real_figures", Level(3, {"UI", "DOC"}, "1040")}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace analysis_test
