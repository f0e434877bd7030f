// The analysis report end to end: each request makes its ".txt", compared with the reviewed
// expected file, and its ".xls", read back by an independent reader.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "analysis_request.h"
#include "test_environment.h"

namespace analysis_test {
namespace {

struct ReportCase {
  const char* name;  // the expected file tests/analysis/expected/<name>.txt
  const char* database;
  AnalysisRequest request;
};

void PrintTo(const ReportCase& c, std::ostream* out) { *out << c.name; }

std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// With KDL_UPDATE_EXPECTED set, the produced text replaces the expected file, for review.
void CompareWithExpected(const std::string& name, const std::string& produced) {
  const std::filesystem::path expected =
      std::filesystem::path(KDL_EXPECTED_FOLDER) / (name + ".txt");
  if (std::getenv("KDL_UPDATE_EXPECTED") != nullptr) {
    std::ofstream(expected, std::ios::binary) << produced;
    return;
  }
  const std::filesystem::path actual = std::filesystem::path(KDL_ACTUAL_FOLDER) / (name + ".txt");
  std::filesystem::create_directories(actual.parent_path());
  std::ofstream(actual, std::ios::binary) << produced;
  ASSERT_TRUE(std::filesystem::exists(expected)) << "no expected file " << expected;
  EXPECT_EQ(produced, ReadFile(expected)) << "compare " << actual << " with " << expected;
}

class AnalysisReportTest : public ::testing::TestWithParam<ReportCase> {};

TEST_P(AnalysisReportTest, TextAsReviewedAndWorkbookWithTheSameContent) {
  const ReportCase& c = GetParam();
  ScratchFolder folder;
  const ReportFiles files = MakeAnalysisReport(c.request, FixtureDatabase(c.database), folder.path());
  CompareWithExpected(c.name, ReadFile(files.txt));
  // A fixture of real-looking figures is also the reference for every figure of the workbook.
  const std::string fixture = std::string(c.database) == "real_figures" ? FixtureDescription(c.database).string() : "";
  const std::string check = "/usr/bin/python3 '" KDL_CHECK_WORKBOOK "' '" + files.txt.string() +
                            "' '" + files.xls.string() + "' " + (fixture.empty() ? "" : "'" + fixture + "'");
  EXPECT_EQ(std::system(check.c_str()), 0) << check;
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
