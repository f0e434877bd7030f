/*
 * Runs whole report requests against a fixture database and checks what they leave behind: the
 * files in the output folder, the values in Globals and the layouts that were started. Most tests
 * call Make with a Call that holds kind, level, language, component and IDs, inside OnFreshThread
 * and with a ScratchFolder of their own. ProbeLayouts stands in for the real layouts and records
 * each start in LayoutStarts. Tests that predict file names call FreezeClock before the request.
 */
#include <gtest/gtest.h>

#include "file_size_limit.h"
#include "reporting/ado_data_provider.h"
#include "road_fixture.h"

namespace service {
namespace {

using testing::DirectObject;
using testing::FreezeClock;
using testing::kFrozenStamp;
using testing::LayoutStarts;
using testing::OnFreshThread;
using testing::ProbeLayouts;
using testing::ScratchFolder;
using testing::Call;
using testing::Ids;
using testing::Make;
using testing::One;
using testing::TestArgument;

TEST(RequestRoad, WritesBothFilesUnderTheBaseName) {
  struct Case {
    Call call;
    std::string base;
  };
  // The level chooses the end of the base name: 1 gives Prj, 2 Lang, 3 Comp and 4 File. The kind
  // chooses the beginning.
  const std::vector<Case> cases{
      {{ReportKind::Analysis, 2, {}, {}, Ids({"1036"})}, "AnalysisReportLang"},
      {{ReportKind::Update, 1}, "UpdateReportPrj"},
      {{ReportKind::Rfq, 3, One("1036"), {}, Ids({"C1"})}, "RFQReportComp"},
      {{ReportKind::Update, 4, One("1036"), One("C1"), Ids({"F1"})}, "UpdateReportFile"},
      {{ReportKind::Status, 1}, "StatusReportPrj"},
  };
  for (const Case& c : cases) {
    OnFreshThread([&] {
      FreezeClock();
      ScratchFolder folder;
      Make(c.call, folder.path(), ProbeLayouts());
      const std::string base = c.base + " " + kFrozenStamp;
      EXPECT_EQ(folder.Entries(), (std::vector<std::string>{base + ".txt", base + ".xls"})) << c.base;
    });
  }
}

TEST(RequestRoad, AFolderWithoutTrailingSeparatorGetsOne) {
  OnFreshThread([] {
    FreezeClock();
    ScratchFolder folder;
    const std::string without = folder.path().string();
    // Makes sure that the first request really gets a path without a separator; otherwise both
    // requests would test the same thing.
    ASSERT_NE(without.back(), '/');
    Make({ReportKind::Analysis, 1}, without, ProbeLayouts());
    EXPECT_TRUE(std::filesystem::exists(folder.path() / (std::string("AnalysisReportPrj ") + kFrozenStamp + ".txt")));
    // Another kind gives other file names, so four entries show that both spellings of the path
    // lead to the same folder.
    Make({ReportKind::Update, 1}, without + "/", ProbeLayouts());
    EXPECT_EQ(folder.Entries().size(), 4u);
  });
}

TEST(RequestRoad, IdListPerKindAndLevel) {
  struct Case {
    const char* name;
    Call call;
    std::string id_list;
  };
  // Language IDs are trimmed and joined as bare numbers, while component and file IDs are quoted
  // with apostrophes doubled. At project level the IDs themselves are dropped but their separators
  // stay, so three IDs leave two commas.
  const std::vector<Case> cases{
      {"language IDs as numbers", {ReportKind::Analysis, 2, {}, {}, Ids({"1031", " 1036 "})}, " in (1031,1036) "},
      {"one scalar", {ReportKind::Status, 2, {}, {}, Ids({"1033"})}, " in (1033) "},
      {"scalar, not a collection", {ReportKind::Analysis, 2, {}, {}, One("1033")}, " in (1033) "},
      {"component IDs quoted", {ReportKind::Rfq, 3, One("1036"), {}, Ids({"C1", "O'Neil"})}, " in ('C1','O''Neil') "},
      {"no IDs", {ReportKind::Analysis, 3, One("1036")}, " in () "},
      {"project level keeps only commas", {ReportKind::Update, 1, {}, {}, Ids({"a", "b", "c"})}, " in (,,) "},
      {"file IDs in the host's order",
       {ReportKind::Analysis, 4, One("1036"), One("C1"), Ids({"F3", "F1", "F2"})},
       " in ('F3','F1','F2') "},
  };
  for (const Case& c : cases) {
    OnFreshThread([&] {
      ScratchFolder folder;
      Make(c.call, folder.path(), ProbeLayouts());
      // Read inside the lambda, on the same thread that made the request.
      EXPECT_EQ(Globals().gstrIDList, c.id_list) << c.name;
    });
  }
}

TEST(RequestRoad, FileLevelListsTheActiveSelectedFilesByName) {
  struct Case {
    std::vector<std::string> ids;
    std::string files;
  };
  // The order is that of the names, not of the IDs: the second case shows that F1 is b-guide.htm,
  // yet it comes second in the first case.
  const std::vector<Case> cases{
      {{"F1", "F2", "F3"}, "a-intro.htm, b-guide.htm, c-index.htm"},
      {{"F1", "F4"}, "b-guide.htm"},  // F4 is inactive in French
      {{"F4"}, ""},                   // every selected file inactive
  };
  for (const Case& c : cases) {
    OnFreshThread([&] {
      ScratchFolder folder;
      Make({ReportKind::Update, 4, One("1036"), One("C1"), Ids(c.ids)}, folder.path(), ProbeLayouts());
      EXPECT_EQ(Globals().gstrFilesInReport, c.files);
      EXPECT_EQ(Globals().gstrLangID, "1036");
      EXPECT_EQ(Globals().gstrComponentID, "C1");
    });
  }
  // A component ID with an apostrophe has to survive the file name query; if it were not quoted
  // properly, F5 would not be found.
  OnFreshThread([] {
    ScratchFolder folder;
    Make({ReportKind::Analysis, 4, One("1036"), One("O'Neil"), Ids({"F5"})}, folder.path(), ProbeLayouts());
    EXPECT_EQ(Globals().gstrFilesInReport, "e-manual.htm");
  });
}

TEST(RequestRoad, StatusNamesAndCounts) {
  OnFreshThread([] {
    ScratchFolder folder;
    Make({ReportKind::Status, 1}, folder.path(), ProbeLayouts());
    // A reference, so the checks after each later request see the values that request left.
    const TlyGlobals& g = Globals();
    EXPECT_EQ(g.gintLanguageCount, 2);  // German and French; English is the source
    EXPECT_EQ(g.gastrStatusText[0], "Project Setup");
    EXPECT_EQ(g.gastrStatusText[19], "PDF complete");

    Make({ReportKind::Status, 2, {}, {}, Ids({"1031", "1031", "1036"})}, folder.path(), ProbeLayouts());
    EXPECT_EQ(g.gintLanguageCount, 3);  // the host's count: an ID given twice counts twice

    Make({ReportKind::Status, 3, One("1036"), {}, Ids({"C1"})}, folder.path(), ProbeLayouts());
    EXPECT_EQ(g.gintComponentCount, 1);
    // Still 3 from the request before: a level 3 status request sets the component count and
    // leaves the language count alone. The order of these requests therefore matters.
    EXPECT_EQ(g.gintLanguageCount, 3);
    EXPECT_EQ(g.gstrLangID, "1036");
  });
}

TEST(RequestRoad, ACollectionIsCountedOnceWhileItsIdsAreRead) {
  OnFreshThread([] {
    ScratchFolder folder;
    // The request holds only a pointer to this argument, so it must outlive MakeReport. Calling
    // MakeReport directly also keeps the object at hand for reading its counter.
    const TestArgument ids = Ids({"1031", "1036"});
    DirectObject object;
    object.db_path = testing::FixtureDatabase().string();
    ReportRequest request;
    request.kind = ReportKind::Analysis;
    request.level = 2;
    request.output_path = folder.path().string();
    request.ids = &ids;
    reporting::AdoDataProvider data;
    MakeReport(object, request, ProbeLayouts(), data);
    // Two IDs are read but the count is asked for once, so it is not fetched again on each pass
    // over the collection.
    EXPECT_EQ(ids.count_reads(), 1);
  });
}

TEST(RequestRoad, EachKindRunsItsOwnKeptMainLayout) {
  OnFreshThread([] {
    ScratchFolder folder;
    // All three requests share one set of layouts, so a second analysis run has the chance to
    // reuse the first one's instance.
    const auto layouts = ProbeLayouts();
    Make({ReportKind::Analysis, 1}, folder.path(), layouts);
    Make({ReportKind::Rfq, 1}, folder.path(), layouts);
    Make({ReportKind::Analysis, 1}, folder.path(), layouts);
    const auto& starts = LayoutStarts();
    // Stops here on a wrong number of starts, since the lines below index the vector.
    ASSERT_EQ(starts.size(), 3u);
    EXPECT_EQ(starts[0].layout, "rptAnalysisMain");
    EXPECT_EQ(starts[1].layout, "rptRfqMain");
    EXPECT_EQ(starts[2].layout, "rptAnalysisMain");
    EXPECT_NE(starts[0].instance, starts[1].instance);
    EXPECT_EQ(starts[0].instance, starts[2].instance);  // the kept instance runs again
    EXPECT_EQ(Globals().rptAnalysisMain.get(), starts[0].instance);
    // No update report was requested on this thread, so its slot is still empty.
    EXPECT_FALSE(Globals().rptUpdateMain);
    EXPECT_TRUE(Globals().rptAnalysisMain->Pages().empty());  // exported, then let go
  });
}

TEST(RequestRoad, TheRunSeesTheRequestsConnectionString) {
  OnFreshThread([] {
    ScratchFolder folder;
    Make({ReportKind::Analysis, 1}, folder.path(), ProbeLayouts());
    ASSERT_EQ(LayoutStarts().size(), 1u);
    // The string was recorded when the layout started, so this fails if the request sets the
    // global only after the run begins.
    EXPECT_EQ(LayoutStarts()[0].gstrConnectString, Globals().gstrConnectString);
    EXPECT_NE(Globals().gstrConnectString.find(testing::FixtureDatabase().string()), std::string::npos);
  });
}

// Each failure ends the request with its error and leaves no report file.
TEST(RequestRoad, FailuresWriteNoFile) {
  struct Case {
    const char* name;
    Call call;
    std::string error_fragment;
    // The defaults let a row end after its error fragment; only rows about a database or layout
    // problem give more.
    std::string db = testing::FixtureDatabase().string();
    std::vector<std::string> layouts = {"rptRfqMain", "rptAnalysisMain", "rptUpdateMain", "rptStatusMain"};
    std::string failing_layout = {};
  };
  // Some rows are the counterpart of a request that succeeds elsewhere. A single scalar ID is
  // accepted for analysis at level 2 but refused for status, which wants a collection. Analysis
  // without IDs passes at level 3 with " in () ", but fails at level 4, where the file names are
  // looked up with that list. Level 7 is paired with a missing database and must still give the
  // level error, which proves the order of the two checks.
  const std::vector<Case> cases{
      {"selected ID without text", {ReportKind::Analysis, 2, {}, {}, TestArgument::NoText()}, "Null"},
      {"language without text", {ReportKind::Rfq, 3, TestArgument::NoText(), {}, Ids({"C1"})}, "Null"},
      {"component without text", {ReportKind::Update, 4, One("1036"), TestArgument::NoText(), Ids({"F1"})}, "Null"},
      {"status scalar at level 2", {ReportKind::Status, 2, {}, {}, One("1036")}, "collection"},
      {"status without IDs at level 3", {ReportKind::Status, 3, One("1036")}, "collection"},
      {"language ID not a whole number", {ReportKind::Analysis, 2, {}, {}, Ids({"10x3"})}, "10x3"},
      {"file level, language not a number", {ReportKind::Analysis, 4, One("10x3"), One("C1"), Ids({"F1"})}, "10x3"},
      {"file names with the empty ID list", {ReportKind::Analysis, 4, One("1036"), One("C1")}, "list after IN is empty"},
      {"missing database", {ReportKind::Status, 1}, "/nonexistent/project.mdb", "/nonexistent/project.mdb"},
      {"missing database, file names", {ReportKind::Update, 4, One("1036"), One("C1"), Ids({"F1"})},
       "/nonexistent/project.mdb", "/nonexistent/project.mdb"},
      {"failing run", {ReportKind::Rfq, 1}, "cannot start", testing::FixtureDatabase().string(),
       {"rptRfqMain"}, "rptRfqMain"},
      {"analysis level 0", {ReportKind::Analysis, 0}, "The analysis report has no level 0: its levels are 1 to 4."},
      {"analysis level 5", {ReportKind::Analysis, 5}, "The analysis report has no level 5: its levels are 1 to 4."},
      {"update level 5", {ReportKind::Update, 5, One("1036"), One("C1")}, "The update report has no level 5: its levels are 1 to 4."},
      {"update level -1", {ReportKind::Update, -1}, "has no level -1"},
      {"RFQ level 4", {ReportKind::Rfq, 4, One("1036")}, "The RFQ report has no level 4: its levels are 1 to 3."},
      {"status level 4", {ReportKind::Status, 4, {}, {}, Ids({"1036"})}, "The status report has no level 4: its levels are 1 to 3."},
      {"level checked before the database is opened", {ReportKind::Status, 7}, "has no level 7",
       "/nonexistent/project.mdb"},
      {"layouts not built in", {ReportKind::Update, 1}, "The update report is not available: layout 'rptUpdateMain' is missing.",
       testing::FixtureDatabase().string(), {"rptAnalysisMain"}},
  };
  for (const Case& c : cases) {
    OnFreshThread([&] {
      ScratchFolder folder;
      // Caught by hand instead of with EXPECT_THROW, so that the message can be searched for the
      // fragment.
      try {
        Make(c.call, folder.path(), ProbeLayouts(c.layouts, c.failing_layout), c.db);
        ADD_FAILURE() << c.name << ": no error";
      } catch (const std::exception& error) {
        EXPECT_NE(std::string(error.what()).find(c.error_fragment), std::string::npos)
            << c.name << ": " << error.what();
      }
      // Also holds for errors raised after the run has started, such as the failing layout.
      EXPECT_TRUE(folder.Entries().empty()) << c.name;
    });
  }
}

// The file size limit stops one export: the workbook is larger than the text, so a limit between
// the two stops only the workbook.
TEST(RequestRoad, AFailingExportLeavesOnlyWhatWasWrittenBeforeIt) {
  const std::string base = std::string("AnalysisReportPrj ") + kFrozenStamp;
  std::uintmax_t txt_size = 0, xls_size = 0;
  // A first run without a limit measures both files. The later runs use the same frozen clock and
  // request, so their files are expected to have the same sizes.
  OnFreshThread([&] {
    FreezeClock();
    ScratchFolder folder;
    Make({ReportKind::Analysis, 1}, folder.path(), ProbeLayouts());
    txt_size = std::filesystem::file_size(folder.path() / (base + ".txt"));
    xls_size = std::filesystem::file_size(folder.path() / (base + ".xls"));
  });
  // The second case needs a limit that the text file meets and the workbook exceeds, which exists
  // only if the text is smaller.
  ASSERT_LT(txt_size, xls_size);
  struct Case {
    std::uintmax_t limit;
    std::vector<std::string> files_after;
  };
  // One byte less than the text file stops the first export, so nothing remains. Exactly its size
  // lets the text through and stops the workbook.
  const std::vector<Case> cases{
      {txt_size - 1, {}},
      {txt_size, {base + ".txt"}},
  };
  for (const Case& c : cases) {
    OnFreshThread([&] {
      FreezeClock();
      ScratchFolder folder;
      {
        // The limit object lives only in this inner block, so it is gone before the folder is
        // examined.
        const test_support::FileSizeLimit limit(static_cast<rlim_t>(c.limit));
        EXPECT_THROW(Make({ReportKind::Analysis, 1}, folder.path(), ProbeLayouts()), std::exception) << c.limit;
      }
      EXPECT_EQ(folder.Entries(), c.files_after) << c.limit;
      // Empty in both cases: after a failed request no files are reported, even when the text file
      // stays in the folder.
      EXPECT_TRUE(LastReportFiles().empty());
    });
  }
}

}  // namespace
}  // namespace service
