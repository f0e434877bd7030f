// What the request state holds after a sequence of requests on one thread.
#include <gtest/gtest.h>

#include <ostream>

#include "road_fixture.h"

namespace service {
namespace {

using testing::LayoutStarts;
using testing::OnFreshThread;
using testing::ProbeLayouts;
using testing::ScratchFolder;
using testing::Call;
using testing::Ids;
using testing::One;
using testing::TestArgument;

// A copy of the request state that is compared as a whole, so a case also fails when a member
// changes that it expected to stay the same. The cases fill it by position, so a member added or
// moved here must be added or moved in Current() and in every row of the table as well.
struct State {
  // Comes from the last layout start, while grlReportLevel is read after the last request. The two
  // differ when a request stores its level and then fails before its layout starts: the RFQ case
  // that fails at its language expects 1 here and 3 there.
  std::int32_t level_at_last_run;
  std::int32_t grlReportLevel;
  std::string gstrReportTypeAbbrev;
  std::string gstrIDList;
  std::string gstrLangID;
  std::string gstrComponentID;
  std::string gstrFilesInReport;
  // No value and an empty list are different results: nullopt means no selection was stored on
  // this thread, while an RFQ request without IDs stores an empty list.
  std::optional<std::vector<std::string>> gcolSelectedIDs;
  std::int16_t gintLanguageCount;
  std::int16_t gintComponentCount;
  bool gblnAnalysisDone;
  bool operator==(const State&) const = default;
};

// googletest finds this operator through the namespace of State and uses it to print both sides of
// a failed EXPECT_EQ.
std::ostream& operator<<(std::ostream& out, const State& s) {
  out << "{run level " << s.level_at_last_run << ", level " << s.grlReportLevel << ", type " << s.gstrReportTypeAbbrev
      << ", IDs '" << s.gstrIDList << "', lang '" << s.gstrLangID << "', comp '" << s.gstrComponentID << "', files '"
      << s.gstrFilesInReport << "', selected ";
  // Prints "none" for no selection and "[]" for an empty one, so a mismatch between the two can be
  // read from the message.
  if (s.gcolSelectedIDs) {
    out << "[";
    for (const auto& id : *s.gcolSelectedIDs) out << id << ";";
    out << "]";
  } else {
    out << "none";
  }
  return out << ", languages " << s.gintLanguageCount << ", components " << s.gintComponentCount << ", done "
             << s.gblnAnalysisDone << "}";
}

State Current() {
  const TlyGlobals& g = Globals();
  // Filled by position: swapping two neighbouring strings would still compile. The empty() check
  // comes first because back() on an empty vector is undefined; -1 then stands for "no layout has
  // started".
  return {LayoutStarts().empty() ? -1 : LayoutStarts().back().grlReportLevel,
          g.grlReportLevel,
          g.gstrReportTypeAbbrev,
          g.gstrIDList,
          g.gstrLangID,
          g.gstrComponentID,
          g.gstrFilesInReport,
          g.gcolSelectedIDs,
          g.gintLanguageCount,
          g.gintComponentCount,
          g.gblnAnalysisDone};
}

// Returns whether the request succeeded.
bool Succeeds(const Call& call, const std::filesystem::path& folder, const reporting::LayoutRegistry& layouts) {
  // The reason for a failure is dropped, so the cases here check only that a request failed and
  // what it left behind.
  try {
    testing::Make(call, folder, layouts);
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

using Strings = std::vector<std::string>;
constexpr auto A = ReportKind::Analysis;
constexpr auto U = ReportKind::Update;
constexpr auto R = ReportKind::Rfq;
constexpr auto S = ReportKind::Status;

TEST(RequestState, AfterEachSequenceOfRequests) {
  struct Case {
    const char* name;
    std::vector<Call> calls;
    // Only the last request of a case may be expected to fail; the earlier ones must succeed.
    bool last_fails;
    State expected;
  };
  // A call lists kind, level, language, component, IDs and the analysis-done flag, with {} for an
  // argument not passed. Numeric IDs at level 2 appear bare, as in (1031), those at level 3 in
  // quotes, as in ('C1'), and a level 1 request leaves an empty list.
  const std::vector<Case> cases{
      {"a level outside the range is refused and changes nothing",
       {{A, 2, {}, {}, Ids({"1031"})}, {A, 5, {}, {}, Ids({"1036"})}},
       true,
       {2, 2, "Analysis", " in (1031) ", "", "", "", std::nullopt, 0, 0, false}},
      {"... for the update report too, not even its analysis-done flag",
       {{A, 2, {}, {}, Ids({"1031"})}, {U, 5, {}, {}, {}, true}},
       true,
       {2, 2, "Analysis", " in (1031) ", "", "", "", std::nullopt, 0, 0, false}},
      {"... nor the RFQ selection",
       {{R, 1, {}, {}, Ids({"a"})}, {R, 4, {}, {}, Ids({"b"})}},
       true,
       {1, 1, "RFQ", " in () ", "", "", "", Strings{"a"}, 0, 0, false}},
      {"the language of a component-level request stays for a project-level one",
       {{A, 3, One("1036"), {}, Ids({"C1"})}, {A, 1}},
       false,
       {1, 1, "Analysis", " in () ", "1036", "", "", std::nullopt, 0, 0, false}},
      {"a file-level list stays at other levels and kinds",
       {{U, 4, One("1036"), One("C1"), Ids({"F2", "F1"})}, {R, 1}},
       false,
       {1, 1, "RFQ", " in () ", "1036", "C1", "a-intro.htm, b-guide.htm", Strings{}, 0, 0, false}},
      {"only an RFQ request replaces the RFQ selection",
       {{R, 3, One("1031"), {}, Ids({"C1", "O'Neil"})}, {A, 2, {}, {}, Ids({"1036"})}},
       false,
       {2, 2, "Analysis", " in (1036) ", "1031", "", "", Strings{"C1", "O'Neil"}, 0, 0, false}},
      {"the analysis-done flag is kept by other kinds",
       {{U, 1, {}, {}, {}, true}, {A, 1}},
       false,
       {1, 1, "Analysis", " in () ", "", "", "", std::nullopt, 0, 0, true}},
      {"... and replaced by the next update",
       {{U, 1, {}, {}, {}, true}, {U, 1}},
       false,
       {1, 1, "Update", " in () ", "", "", "", std::nullopt, 0, 0, false}},
      {"each status level sets its own count",
       {{S, 2, {}, {}, Ids({"1031", "1036"})}, {S, 3, One("1036"), {}, Ids({"C1"})}},
       false,
       {3, 3, "Status", " in ('C1') ", "1036", "", "", std::nullopt, 2, 1, false}},
      {"a status request failing at its count keeps the new ID list",
       {{A, 2, {}, {}, Ids({"1031"})}, {S, 2, {}, {}, One("1036")}},
       true,
       {2, 2, "Status", " in (1036) ", "", "", "", std::nullopt, 0, 0, false}},
      {"an RFQ request failing at its language keeps its new selection",
       {{R, 1, {}, {}, Ids({"a", "b"})}, {R, 3, TestArgument::NoText(), {}, Ids({"C1"})}},
       true,
       {1, 3, "RFQ", " in ('C1') ", "", "", "", Strings{"C1"}, 0, 0, false}},
  };
  for (const Case& c : cases) {
    // The requests of one case share a thread and so build on each other's state; the next case
    // starts from an empty one.
    OnFreshThread([&] {
      ScratchFolder folder;
      const auto layouts = ProbeLayouts();
      for (std::size_t i = 0; i < c.calls.size(); ++i) {
        const bool last = i + 1 == c.calls.size();
        const bool succeeded = Succeeds(c.calls[i], folder.path(), layouts);
        // With two calls and last_fails set, request 1 must succeed and request 2 must fail.
        EXPECT_EQ(succeeded, !(last && c.last_fails)) << c.name << ", request " << i + 1;
      }
      // Has to stay inside the thread body, because the recorded layout starts belong to the
      // thread that made the requests.
      EXPECT_EQ(Current(), c.expected) << c.name;
    });
  }
}

}  // namespace
}  // namespace service
