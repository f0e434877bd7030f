// Where the language and component blocks put their child blocks, row after row: below the
// table on a data row, 600 twips below the message on a no-data row, and at file level (no
// table) right below the settings. A few twips off are too little for the text export to show.
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "analysis/register_layouts.h"
#include "connect_string.h"
#include "reporting/layout_registry.h"
#include "tly_globals.h"

namespace {

// The layouts' handlers, called one at a time as the engine calls them.
struct Handlers : reporting::Report {
  static void Start(reporting::Report& layout) { (layout.*&Handlers::ActiveReport_ReportStart)(); }
  static void Format(reporting::Report& layout) { (layout.*&Handlers::Detail_Format)(); }
};

struct Row {
  common::Value repetitions;  // Null: the row has no analysis data
  std::int32_t child_top;     // rptSub's top after the row's format handler
};

struct PositionCase {
  const char* name;
  const char* layout;
  std::int32_t level;
  std::vector<Row> rows;
};

void PrintTo(const PositionCase& c, std::ostream* os) { *os << c.name; }

const common::Value kData(12.0);
const common::Value kNoData(common::Null{});

// Language block: the table ends at 3685; the message label stands at 850.
constexpr std::int32_t kBelowLanguageTable = 3685;
constexpr std::int32_t kBelowLanguageMessage = 850 + 600;
// Component block: the table ends at 7654; the message label stands at 4819.
constexpr std::int32_t kBelowComponentTable = 7654;
constexpr std::int32_t kBelowComponentMessage = 4819 + 600;
constexpr std::int32_t kBelowComponentSettings = 4152;

class ChildPosition : public testing::TestWithParam<PositionCase> {
 protected:
  void SetUp() override {
    reports::analysis::RegisterLayouts(registry_);
    service::TlyGlobals& globals = service::Globals();
    globals.gstrConnectString =
        service::BuildAdoConnectString(std::string(KDL_FIXTURE_FOLDER) + "/project.mdb", "");
    globals.gstrSrcLanguageID = "1033";
    globals.gstrLangID = "1031";
    globals.gstrComponentID = "C1";
    globals.gstrIDList = " in ('C1') ";
  }
  void TearDown() override { service::Globals().grlReportLevel = 0; }

  reporting::LayoutRegistry registry_;
};

TEST_P(ChildPosition, FollowsTheTableOrTheMessageOfEachRow) {
  const PositionCase& c = GetParam();
  service::Globals().grlReportLevel = c.level;
  const std::unique_ptr<reporting::Report> layout = registry_.Create(c.layout);
  Handlers::Start(*layout);
  const reporting::SubReport& child = layout->GetSubReport("rptSub");
  for (std::size_t i = 0; i < c.rows.size(); ++i) {
    layout->GetField("txtLangID").Bind(common::Value(1031.0));
    if (std::string(c.layout) == "rptAnalysisComponentAnalysis")
      layout->GetField("txtComponentID").Bind(common::Value(std::string("C1")));
    layout->GetField("txtSegmentsInRepetitions").Bind(c.rows[i].repetitions);
    Handlers::Format(*layout);
    EXPECT_EQ(child.Top(), c.rows[i].child_top) << "row " << i;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Blocks, ChildPosition,
    testing::Values(
        PositionCase{"LanguageRows",
                     "rptAnalysisLanguageAnalysis",
                     1,
                     {{kData, kBelowLanguageTable},
                      {kNoData, kBelowLanguageMessage},
                      {kNoData, kBelowLanguageMessage},
                      {kData, kBelowLanguageTable}}},
        PositionCase{"LanguageRowsStartingWithoutData",
                     "rptAnalysisLanguageAnalysis",
                     2,
                     {{kNoData, kBelowLanguageMessage}, {kData, kBelowLanguageTable}}},
        PositionCase{"ComponentRows",
                     "rptAnalysisComponentAnalysis",
                     1,
                     {{kData, kBelowComponentTable},
                      {kNoData, kBelowComponentMessage},
                      {kData, kBelowComponentTable}}},
        PositionCase{"ComponentRowsOfSelectedComponents",
                     "rptAnalysisComponentAnalysis",
                     3,
                     {{kNoData, kBelowComponentMessage}, {kData, kBelowComponentTable}}},
        PositionCase{"ComponentRowAtFileLevel",
                     "rptAnalysisComponentAnalysis",
                     4,
                     {{kData, kBelowComponentSettings},
                      {kNoData, kBelowComponentSettings},
                      {kData, kBelowComponentSettings}}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
