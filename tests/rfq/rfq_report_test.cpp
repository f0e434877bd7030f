// The RFQ report end to end at its three levels: each request makes its ".txt", compared with the
// reviewed expected file, and its ".xls", read back by an independent reader.
#include <gtest/gtest.h>

#include <exception>
#include <ostream>
#include <string>
#include <vector>

#include "reviewed_report.h"
#include "file_bytes.h"
#include "report_text.h"
#include "scratch_folder.h"

namespace rfq_test {
namespace {

struct ReportCase {
  const char* name;  // the expected file tests/rfq/expected/<name>.txt
  const char* database;
  test_support::HostRequest request;
};

void PrintTo(const ReportCase& c, std::ostream* out) { *out << c.name; }

test_support::HostRequest French(test_support::HostRequest request) {
  request.ui_language = 1036;
  return request;
}

class RfqReportTest : public ::testing::TestWithParam<ReportCase> {};

TEST_P(RfqReportTest, TextAsReviewedAndWorkbookWithTheSameContent) {
  const ReportCase& c = GetParam();
  test_support::ScratchFolder folder;
  const test_support::ReportFiles files = test_support::MakeReport(c.request, FixtureDatabase(c.database), folder.path());
  EXPECT_EQ(files.txt.filename().string().rfind("RFQReport", 0), 0u) << files.txt;
  test_support::CompareWithExpected(KDL_EXPECTED_FOLDER, KDL_ACTUAL_FOLDER, c.name,
                                    test_support::ReadFileBytes(files.txt));
  test_support::ExpectWorkbookMatchesText(files);
}

// rfq.desc: German has full figures, French no analysis record, Italian Null No-match words,
// Spanish only Repetitions and Carrexed, Portuguese no active component. In German, NAV and O'B
// have figures, UI no record, DOC a Null 95% band, LEG Null No-match words, TRN is inactive and
// GONE names no component.
INSTANTIATE_TEST_SUITE_P(
    Requests, RfqReportTest,
    ::testing::Values(
        ReportCase{"project_level", "rfq", Rfq(1)},
        // The source language and an ID that names no language get no block.
        ReportCase{"language_level", "rfq", Rfq(2, {"1040", "1033", "1036", "9999"})},
        ReportCase{"component_level_one", "rfq", Rfq(3, {"NAV"}, "1031")},
        ReportCase{"component_level_several", "rfq",
                   Rfq(3, {"DOC", "O'B", "UI", "TRN", "GONE", "LEG", "NAV"}, "1031")},
        ReportCase{"component_level_duplicate_ids", "rfq", Rfq(3, {"O'B", "O'B"}, "1031")},
        ReportCase{"component_level_without_data", "rfq", Rfq(3, {"UI", "LEG"}, "1031")},
        // The language has no analysis record of its own; its components have.
        ReportCase{"component_level_language_without_record", "rfq", Rfq(3, {"NAV", "UI"}, "1036")},
        // NAV is not active in Portuguese: no target language, no block, the titles still print.
        ReportCase{"component_level_inactive_in_language", "rfq", Rfq(3, {"NAV"}, "1046")},
        ReportCase{"component_level_french_captions", "rfq", French(Rfq(3, {"NAV", "UI"}, "1036"))},
        ReportCase{"character_count_source", "cjk", Rfq(1)},
        ReportCase{"character_count_source_components", "cjk", Rfq(3, {"MAN", "QRG"}, "1033")}),
    [](const auto& info) { return std::string(info.param.name); });

// The report language enters the statements as a number only: anything else ends the request
// with the reason, and no report file is left.
TEST(RfqReportLanguage, ThatIsNotANumberIsRefusedWithoutFiles) {
  test_support::ScratchFolder folder;
  try {
    test_support::MakeReport(Rfq(3, {"NAV", "O'B"}, "1031 or 1=1"), FixtureDatabase("rfq"), folder.path());
    FAIL() << "the request succeeded";
  } catch (const std::exception& error) {
    EXPECT_NE(std::string(error.what()).find("'1031 or 1=1' is not a whole number"), std::string::npos)
        << error.what();
  }
  EXPECT_TRUE(folder.Entries().empty());
}

}  // namespace
}  // namespace rfq_test
