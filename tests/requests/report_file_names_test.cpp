// Report files never replace one another: the pair of one request shares a base name, the next
// free " (2)", " (3)", ... when it is taken, within one process and across processes.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <map>
#include <set>

#include "file_bytes.h"
#include "reporting/page.h"
#include "reporting/report_files.h"
#include "reporting/spreadsheet_export.h"
#include "reporting/text_export.h"
#include "road_fixture.h"

namespace service {
namespace {

using testing::FreezeClock;
using testing::kFrozenStamp;
using testing::Make;
using testing::OnFreshThread;
using testing::ProbeLayouts;
using testing::ScratchFolder;

// Matches only requests made after FreezeClock, since the stamp is part of the name.
const std::string kBase = std::string("AnalysisReportPrj ") + kFrozenStamp;

// The text file comes first, as in LastReportFiles, which is compared element by element.
std::vector<std::string> Pair(const std::string& base) { return {base + ".txt", base + ".xls"}; }

std::vector<std::string> Names(const std::vector<std::string>& paths) {
  std::vector<std::string> names;
  for (const auto& path : paths) names.push_back(std::filesystem::path(path).filename().string());
  return names;
}

TEST(ReportFileNames, RequestsInOneSecondEachGetTheirOwnPair) {
  struct Case {
    const char* name;
    std::vector<std::string> strangers;  // files already in the folder
    std::vector<std::vector<std::string>> pairs;  // what three requests write, in turn
  };
  const std::string b = kBase;
  // A number is skipped when either of its two names is taken. With only " (2).xls" present, the
  // first request gets the plain base and the second goes straight to " (3)", although " (2).txt"
  // is free.
  const std::vector<Case> cases{
      {"an empty folder", {}, {Pair(b), Pair(b + " (2)"), Pair(b + " (3)")}},
      {"a taken text name moves both files", {b + ".txt"}, {Pair(b + " (2)"), Pair(b + " (3)"), Pair(b + " (4)")}},
      {"a taken workbook name too", {b + " (2).xls"}, {Pair(b), Pair(b + " (3)"), Pair(b + " (4)")}},
      {"a folder under the name counts as taken", {b + ".xls/"}, {Pair(b + " (2)"), Pair(b + " (3)"), Pair(b + " (4)")}},
  };
  for (const Case& c : cases) {
    OnFreshThread([&] {
      FreezeClock();
      ScratchFolder folder;
      std::set<std::string> expected;
      for (const auto& stranger : c.strangers) {
        // A trailing slash is this table's mark for a folder, which is created instead of a file.
        if (stranger.ends_with("/")) {
          std::filesystem::create_directory(folder.path() / stranger);
        } else {
          test_support::WriteFileBytes(folder.path() / stranger, "a stranger's file");
        }
        // A path that ends in a slash has an empty filename. In that case the slash is cut off,
        // because the folder listing shows the bare name.
        expected.insert(std::filesystem::path(stranger).filename().string().empty()
                            ? stranger.substr(0, stranger.size() - 1)
                            : stranger);
      }
      // Holds each file's bytes as they were right after its own request, for comparison once all
      // three requests have run.
      std::map<std::string, std::string> bytes_written;
      for (const auto& pair : c.pairs) {
        Make({ReportKind::Analysis, 1}, folder.path(), ProbeLayouts());
        EXPECT_EQ(Names(LastReportFiles()), pair) << c.name;
        for (const auto& path : LastReportFiles()) {
          EXPECT_EQ(std::filesystem::path(path).parent_path(), folder.path()) << path;
          bytes_written[path] = test_support::ReadFileBytes(path);
        }
        expected.insert(pair.begin(), pair.end());
      }
      const auto entries = folder.Entries();
      // The whole folder is compared, so a leftover temporary file would fail the test as well.
      EXPECT_EQ(std::set<std::string>(entries.begin(), entries.end()), expected) << c.name;
      for (const auto& stranger : c.strangers)
        if (!stranger.ends_with("/")) {
          EXPECT_EQ(test_support::ReadFileBytes(folder.path() / stranger), "a stranger's file") << c.name;
        }
      for (const auto& [path, bytes] : bytes_written)  // no later request touched an earlier file
        EXPECT_EQ(test_support::ReadFileBytes(path), bytes) << path;
    });
  }
}

// A stranger takes the workbook's name after the text file was committed: the text file moves
// on, so that the two still share a base.
TEST(ReportFileNames, TheTextFileFollowsWhenTheWorkbookNameIsTakenMeanwhile) {
  ScratchFolder folder;
  const std::string base = (folder.path() / "Report").string();
  reporting::Page page;
  const reporting::Pages pages{page};
  // The group is built before the exports, which are never handed it; they get only full paths
  // that begin with its base.
  reporting::ReportFileGroup group(base, {".txt", ".xls"});
  reporting::TextExport text;
  text.ExportFileName(base + ".txt");
  text.Export(pages);
  // The plain base is now blocked by its workbook name and " (2)" by its text name, so " (3)" is
  // the first base with both names free.
  test_support::WriteFileBytes(base + ".xls", "a stranger's file");
  test_support::WriteFileBytes(base + " (2).txt", "another stranger's file");
  reporting::SpreadsheetExport workbook;
  workbook.ExportFileName(base + ".xls");
  workbook.Export(pages);
  EXPECT_EQ(Names(group.Written()), Pair("Report (3)"));
  // "Report.txt" is absent: the text file already written was moved to its new name, not copied.
  EXPECT_EQ(folder.Entries(), (std::vector<std::string>{"Report (2).txt", "Report (3).txt", "Report (3).xls",
                                                        "Report.xls"}));
  EXPECT_EQ(test_support::ReadFileBytes(base + ".xls"), "a stranger's file");
  EXPECT_EQ(test_support::ReadFileBytes(base + " (2).txt"), "another stranger's file");
}

// Processes started together, each with the same frozen clock: every one writes its own pair
// and reports exactly that pair.
TEST(ReportFileNames, ConcurrentProcessesNeverShareOrReplaceAFile) {
  constexpr int kProcesses = 6;
  ScratchFolder folder;
  const auto layouts = ProbeLayouts();
  // The pipe is a starting gate. Nothing is ever written to it; a read returns 0 only when every
  // write end is closed.
  int go[2];
  ASSERT_EQ(pipe(go), 0);
  std::vector<pid_t> children;
  for (int i = 0; i < kProcesses; ++i) {
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      // Each child must close its own copy of the write end, or its read below would wait for
      // ever.
      close(go[1]);
      char start;
      const bool started = read(go[0], &start, 1) == 0;  // all start when the pipe closes
      int status = started ? 0 : 3;
      try {
        FreezeClock();
        Make({ReportKind::Analysis, 1}, folder.path(), layouts);
        // The stream is closed at the end of the try block, so the names are on disk before _exit,
        // which would not flush it.
        std::ofstream listed(folder.path() / ("listed-" + std::to_string(i)));
        for (const auto& path : LastReportFiles()) listed << std::filesystem::path(path).filename().string() << "\n";
      } catch (...) {
        status = 4;
      }
      // Leaves without running destructors or exit handlers, so a child neither destroys the
      // parent's ScratchFolder object nor goes on with the test program.
      _exit(status);
    }
    children.push_back(child);
  }
  close(go[0]);
  // Closing the last write end releases the children, so it has to come after the loop that forks
  // them.
  close(go[1]);
  for (const pid_t child : children) {
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // Exit code 3 means the gate failed and 4 that the request threw. The raw wait status is
    // printed, which on Linux shows code 4 as 1024.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  }
  std::set<std::string> listed_by_all;
  for (int i = 0; i < kProcesses; ++i) {
    std::vector<std::string> listed;
    std::ifstream in(folder.path() / ("listed-" + std::to_string(i)));
    for (std::string line; std::getline(in, line);) listed.push_back(line);
    ASSERT_EQ(listed.size(), 2u) << i;
    // Replaces the four characters ".txt", so both files must share everything before the
    // extension.
    EXPECT_EQ(listed[1], listed[0].substr(0, listed[0].size() - 4) + ".xls") << listed[0];
    for (const auto& name : listed) EXPECT_TRUE(listed_by_all.insert(name).second) << name << " listed twice";
    // The lists lie in the same folder as the reports and must be gone before its entries are
    // compared below.
    std::filesystem::remove(folder.path() / ("listed-" + std::to_string(i)));
  }
  const auto entries = folder.Entries();
  EXPECT_EQ(std::set<std::string>(entries.begin(), entries.end()), listed_by_all);
  // The plain base and " (6)" are both in use, so the numbers run up to the count of processes.
  EXPECT_TRUE(listed_by_all.count(kBase + ".txt") && listed_by_all.count(kBase + " (" + std::to_string(kProcesses) + ").xls"));
}

}  // namespace
}  // namespace service
