// The RFQ layouts read the report level from the thread's request state. A level the RFQ report
// does not have (the file level, left there by an earlier analysis request) must not select the
// statements of another kind's level: the target list and the language blocks then run
// unfiltered, and the count line stays hidden.
#include <gtest/gtest.h>

#include "reviewed_report.h"
#include "file_bytes.h"
#include "report_text.h"
#include "reporting/ado_data_provider.h"
#include "reporting/layout_registry.h"
#include "reporting/report.h"
#include "reporting/text_export.h"
#include "requests.h"
#include "scratch_folder.h"
#include "tly_globals.h"

namespace rfq_test {
namespace {

TEST(LeftoverLevel, FileLevelOfAnEarlierAnalysisRequestTakesNoBranchOfItsOwn) {
  test_support::ScratchFolder folder;
  const std::filesystem::path rfq_text = folder / "rfq.txt";
  test_support::RunOnFreshThread([&] {
    test_support::HostRequest analysis;
    analysis.level = 4;
    analysis.ids = {"NAV-001"};
    analysis.lang_id = "1031";
    analysis.component_id = "NAV";
    std::filesystem::create_directories(folder / "analysis");
    test_support::MakeReportOnThisThread(analysis, FixtureDatabase("rfq"), folder / "analysis");
    ASSERT_EQ(service::Globals().grlReportLevel, 4);

    const std::unique_ptr<reporting::Report> main = service::ReportLayouts().Create("rptRfqMain");
    reporting::AdoDataProvider data;
    reporting::TextExport text;
    text.ExportFileName(rfq_text.string());
    text.Export(main->Run(data));
  });
  const std::string text = test_support::ReadFileBytes(rfq_text);
  EXPECT_EQ(text.find("Number of target languages"), std::string::npos) << text;
  test_support::CompareWithExpected(KDL_EXPECTED_FOLDER, KDL_ACTUAL_FOLDER, "leftover_file_level", text);
}

}  // namespace
}  // namespace rfq_test
