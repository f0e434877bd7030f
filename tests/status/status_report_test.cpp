// The status report end to end: each request makes its ".txt", compared with the reviewed
// expected file, and its ".xls", read back by an independent reader.
#include <gtest/gtest.h>

#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "file_bytes.h"
#include "language_files_environment.h"
#include "report_request.h"
#include "reviewed_report.h"
#include "scratch_folder.h"

namespace {

using test_support::HostRequest;
using test_support::ReportFiles;

[[maybe_unused]] ::testing::Environment* const kLanguageFiles =
    ::testing::AddGlobalTestEnvironment(new test_support::BuiltLanguageFiles(KDL_LANGUAGE_FOLDER));

ReportFiles MakeStatusReport(const HostRequest& request, const std::filesystem::path& folder) {
  return test_support::MakeReport(request, KDL_STATUS_DATABASE, folder);
}

HostRequest Level(std::int32_t level, std::vector<std::string> ids = {}, std::string lang_id = {},
                  std::optional<std::int32_t> ui_language = std::nullopt) {
  HostRequest request;
  request.kind = service::ReportKind::Status;
  request.level = level;
  request.ids = std::move(ids);
  request.lang_id = std::move(lang_id);
  request.ui_language = ui_language;
  return request;
}

struct ReportCase {
  const char* name;  // the expected file tests/status/expected/<name>.txt
  HostRequest request;
};

void PrintTo(const ReportCase& c, std::ostream* out) { *out << c.name; }

class StatusReportTest : public ::testing::TestWithParam<ReportCase> {};

TEST_P(StatusReportTest, TextAsReviewedAndWorkbookWithTheSameContent) {
  const ReportCase& c = GetParam();
  test_support::ScratchFolder folder;
  const ReportFiles files = MakeStatusReport(c.request, folder.path());
  test_support::CompareWithExpected(KDL_EXPECTED_FOLDER, KDL_ACTUAL_FOLDER, c.name,
                                    test_support::ReadFileBytes(files.txt));
  test_support::ExpectWorkbookMatchesText(files);
}

INSTANTIATE_TEST_SUITE_P(
    Requests, StatusReportTest,
    ::testing::Values(
        ReportCase{"project_level", Level(1)},
        // The source language and an ID that is no language count in the total, in no line.
        ReportCase{"language_level", Level(2, {"1041", "1033", "1040", "9999"})},
        // An inactive component counts in the total, in no line and in no detail.
        ReportCase{"component_level", Level(3, {"O'Brien", "C-OLD", "C-UI", "C-HLP"}, "1031")},
        ReportCase{"component_level_language_without_components", Level(3, {"C-UI"}, "1043")},
        ReportCase{"project_level_french", Level(1, {}, {}, 1036)},
        ReportCase{"language_level_german", Level(2, {"1036", "1031"}, {}, 1031)},
        ReportCase{"component_level_spanish", Level(3, {"C-UI", "O'Brien"}, "1034", 1034)},
        ReportCase{"project_level_japanese", Level(1, {}, {}, 1041)}),
    [](const auto& info) { return std::string(info.param.name); });

// A report language that is not a whole number cannot enter the statements: the request fails
// with a message naming it and writes no file.
TEST(StatusReportFailure, LanguageIdThatIsNoNumberFailsWithoutFiles) {
  test_support::ScratchFolder folder;
  try {
    MakeStatusReport(Level(3, {"C-UI"}, "1031 or 1=1"), folder.path());
    FAIL() << "the request succeeded";
  } catch (const std::exception& error) {
    EXPECT_NE(std::string(error.what()).find("'1031 or 1=1' is not a whole number"), std::string::npos)
        << error.what();
  }
  EXPECT_TRUE(folder.Entries().empty());
}

}  // namespace
