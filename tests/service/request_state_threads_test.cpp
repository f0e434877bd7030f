// The request state is per thread: a fresh thread starts from the initial values, whatever
// another thread has written.
#include <gtest/gtest.h>

#include <thread>

#include "tly_globals.h"

namespace {

// Every variable at its initial value.
void ExpectInitial(const service::TlyGlobals& g, const service::LocaliseState& l) {
  // ExpectInitial runs on the thread whose state it is handed, since the references must name that
  // thread's own copy.
  EXPECT_FALSE(g.gblnFontPrepared);
  EXPECT_FALSE(g.gfntReportFont.has_value());
  for (const std::string* text : {&g.gstrDbPassword, &g.gstrConnectString, &g.gstrReportTypeAbbrev, &g.gstrIDList,
                                  &g.gstrLangID, &g.gstrComponentID, &g.gstrFileID, &g.gstrSrcLanguageID,
                                  &g.gstrFilesInReport}) {
    EXPECT_EQ(*text, "");
  }
  EXPECT_EQ(g.grlReportLevel, 0);
  EXPECT_FALSE(g.gcolSelectedIDs.has_value());
  EXPECT_EQ(g.glngSubReportLevel, 0);
  EXPECT_FALSE(g.gblnAnalysisDone);
  EXPECT_EQ(g.gintLanguageCount + g.gintComponentCount + g.gintLangComponentTotal + g.gintComponentFileTotal, 0);
  for (const std::string& status : g.gastrStatusText) EXPECT_EQ(status, "");
  EXPECT_FALSE(g.gvarUiLanguage.has_value());
  EXPECT_FALSE(g.rptRfqMain || g.rptAnalysisMain || g.rptUpdateMain || g.rptStatusMain);
  EXPECT_EQ(l.glngUiLcid, 0);
  EXPECT_FALSE(l.ghLanguageDll);
}

// Writes non-initial values into a sample of fields of both structures, so ExpectInitial would
// fail afterwards on the same thread.
void Scribble(service::TlyGlobals& g, service::LocaliseState& l) {
  g.gstrLangID = "1036";
  g.grlReportLevel = 3;
  g.gvarUiLanguage = 1041;
  g.gastrStatusText[19] = "Done";
  g.gcolSelectedIDs = std::vector<std::string>{"C1"};
  l.glngUiLcid = 1041;
}

// The main thread writes first: if the state were shared, the second thread would find 1036 where
// it expects an empty text.
TEST(RequestStateThreads, EachThreadHasItsOwnCopy) {
  service::TlyGlobals* main_copy = &service::Globals();
  Scribble(service::Globals(), service::Localise());

  service::TlyGlobals* other_copy = nullptr;
  std::thread other([&] {
    other_copy = &service::Globals();
    ExpectInitial(service::Globals(), service::Localise());
    Scribble(service::Globals(), service::Localise());
    // Differs from the 1036 that Scribble writes on both threads, so the check after the join can
    // tell whose value the main thread reads.
    service::Globals().gstrLangID = "1031";
  });
  // The join comes before any read of other_copy, a plain pointer that the other thread writes
  // without a lock.
  other.join();

  EXPECT_NE(other_copy, main_copy);
  EXPECT_EQ(&service::Globals(), main_copy);  // one copy for everything on this thread
  EXPECT_EQ(service::Globals().gstrLangID, "1036");
  EXPECT_EQ(service::Localise().glngUiLcid, 1041);

  // Started after two threads have written, to show that neither leaves anything behind for a
  // later one.
  std::thread fresh([] { ExpectInitial(service::Globals(), service::Localise()); });
  fresh.join();
}

}  // namespace
