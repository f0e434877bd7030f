// The update report end to end: each request makes its ".txt", compared with the reviewed
// expected file, and its ".xls", read back by an independent reader.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "file_bytes.h"
#include "language_files_environment.h"
#include "report_request.h"
#include "reviewed_report.h"

namespace {

using test_support::HostRequest;
using test_support::ReportFiles;
using test_support::ScratchFolder;

// Registered while globals are initialised, before the tests run; GoogleTest takes ownership and
// deletes the environment.
[[maybe_unused]] ::testing::Environment* const kLanguageFiles =
    ::testing::AddGlobalTestEnvironment(new test_support::BuiltLanguageFiles(KDL_LANGUAGE_FOLDER));

std::filesystem::path FixtureDatabase(const std::string& name) {
  return std::filesystem::path(KDL_FIXTURE_FOLDER) / (name + ".mdb");
}

std::string ReportText(const ReportFiles& files) { return test_support::ReadFileBytes(files.txt); }

struct ReportCase {
  const char* name;  // the expected file tests/update/expected/<name>.txt
  const char* database;
  HostRequest request;
};

// GoogleTest finds this through the argument's namespace and prints the case name in failures
// instead of the struct's raw bytes.
void PrintTo(const ReportCase& c, std::ostream* out) { *out << c.name; }

class UpdateReportTest : public ::testing::TestWithParam<ReportCase> {};

// The ScratchFolder goes at the end of the test, so after a difference only the copy
// CompareWithExpected put in KDL_ACTUAL_FOLDER is left to look at. The workbook is checked even if
// the text check fails, because an ASSERT in a helper returns from that helper only.
TEST_P(UpdateReportTest, TextAsReviewedAndWorkbookWithTheSameContent) {
  const ReportCase& c = GetParam();
  ScratchFolder folder;
  const ReportFiles files = test_support::MakeReport(c.request, FixtureDatabase(c.database), folder.path());
  test_support::CompareWithExpected(KDL_EXPECTED_FOLDER, KDL_ACTUAL_FOLDER, c.name, ReportText(files));
  test_support::ExpectWorkbookMatchesText(files);
}

// Arguments left out stay empty, yet are passed to the service as present. The cases below give
// ids of languages at level 2, of components at level 3 with a language, and of files at level 4
// with a language and a component.
HostRequest Level(std::int32_t level, bool analysis_done, std::vector<std::string> ids = {},
                  std::string lang_id = {}, std::string component_id = {}) {
  HostRequest request;
  request.kind = service::ReportKind::Update;
  request.level = level;
  request.analysis_done = analysis_done;
  request.ids = std::move(ids);
  request.lang_id = std::move(lang_id);
  request.component_id = std::move(component_id);
  return request;
}

HostRequest InFrench(HostRequest request) {
  // 1036 is the Windows locale id of French (France). It is separate from lang_id, which stays
  // 1031, German, in the French case below.
  request.ui_language = 1036;
  return request;
}

constexpr bool kAnalysisDone = true;
constexpr bool kNoAnalysis = false;

// Each name serves as the expected file's name and as the test's suffix, so it must be unique and
// hold only letters, digits and underscores. O'N and F'5 contain an apostrophe, which would end a
// quoted SQL literal too early if put in as it stands.
INSTANTIATE_TEST_SUITE_P(
    Requests, UpdateReportTest,
    ::testing::Values(
        ReportCase{"project_level", "harbour", Level(1, kAnalysisDone)},
        ReportCase{"project_level_without_analysis", "harbour", Level(1, kNoAnalysis)},
        ReportCase{"language_level", "harbour", Level(2, kAnalysisDone, {"1034", "1031"})},
        ReportCase{"component_level", "harbour", Level(3, kAnalysisDone, {"C1", "O'N", "C4"}, "1031")},
        ReportCase{"component_level_without_analysis", "harbour",
                   Level(3, kNoAnalysis, {"C1", "O'N"}, "1031")},
        ReportCase{"file_level", "harbour", Level(4, kAnalysisDone, {"F2", "F1", "F3"}, "1031", "C1")},
        ReportCase{"file_level_quoted_ids", "harbour", Level(4, kNoAnalysis, {"F'5", "F6"}, "1031", "O'N")},
        ReportCase{"component_level_in_the_source_language", "harbour",
                   Level(3, kAnalysisDone, {"C1"}, "1033")},
        ReportCase{"file_level_in_french", "harbour",
                   InFrench(Level(4, kNoAnalysis, {"F1", "F2"}, "1031", "C1"))},
        ReportCase{"no_source_language_row", "no_source_row", Level(1, kAnalysisDone)},
        ReportCase{"character_count_source", "japanese_source", Level(1, kAnalysisDone)}),
    [](const auto& info) { return std::string(info.param.name); });

// The project-wide count lines of a project whose source language has no Languages row count
// every language but the project's own source language, whatever an earlier request on the
// thread published.
TEST(UpdateReportsInARow, TheSecondProjectShowsOnlyItsOwnCounts) {
  ScratchFolder alone_folder, first_folder, second_folder;
  const ReportFiles alone =
      test_support::MakeReport(Level(1, kAnalysisDone), FixtureDatabase("no_source_row"), alone_folder.path());
  ReportFiles second;
  // Both requests must share one thread here: MakeReport would start each with empty thread state
  // and hide anything left over from harbour. `alone` was made that way and serves as the
  // reference.
  test_support::RunOnFreshThread([&] {
    test_support::MakeReportOnThisThread(Level(1, kAnalysisDone), FixtureDatabase("harbour"), first_folder.path());
    second = test_support::MakeReportOnThisThread(Level(1, kAnalysisDone), FixtureDatabase("no_source_row"),
                                                  second_folder.path());
  });
  const std::string text = ReportText(second);
  EXPECT_EQ(text, ReportText(alone));
  // English (United States) is a target here: its two protected files count.
  EXPECT_NE(text.find("Carrexed files with CU protection: 2\n"), std::string::npos) << text;
  // The colon before the number and the line end after it make the match exact: neither 11 nor 10
  // passes for 1.
  EXPECT_NE(text.find("Carrexed source files without CU protection: 1\n"), std::string::npos) << text;
  EXPECT_NE(text.find("Source Files not processed: 3\n"), std::string::npos) << text;
}

}  // namespace
