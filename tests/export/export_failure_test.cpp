/*
 * Checks that a failed text or spreadsheet export reports the file and the cause, and leaves the
 * folder as it was. Both exporters are wrapped in the same kind of callable, so the parameterized
 * cases run unchanged on each. A case exports a long report to a path in a scratch folder, catches
 * the message, and then compares the folder's entries and any earlier file's bytes. A size limit
 * that lives only in a block around the export makes writing fail part way. One further test runs
 * the spreadsheet export alone, on enough pages to fill many sheets.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <functional>

#include "export_test_support.h"
#include "file_bytes.h"
#include "reporting/spreadsheet_export.h"
#include "reporting/text_export.h"

namespace {

using namespace export_test;
using reporting::Pages;

struct Exporter {
  const char* name;
  std::function<void(const std::string& path, const Pages& pages)> run;
};

// GoogleTest finds this overload by its argument type and shows the name in failure messages.
void PrintTo(const Exporter& e, std::ostream* os) { *os << e.name; }

// Each run makes its own export object, so no file name or state carries over between runs.
const Exporter kText{"Text", [](const std::string& path, const Pages& pages) {
                       reporting::TextExport text;
                       text.ExportFileName(path);
                       text.Export(pages);
                     }};
const Exporter kSpreadsheet{"Spreadsheet", [](const std::string& path, const Pages& pages) {
                              reporting::SpreadsheetExport sheet;
                              sheet.ExportFileName(path);
                              sheet.Export(pages);
                            }};

// Gives 40 pages of 50 lines. Row 0 already opens a page, so pages.back() is valid from the first
// line on.
Pages LongReport() {
  Pages pages;
  for (int row = 0; row < 2000; ++row) {
    if (row % 50 == 0) pages.emplace_back();
    AddItem(pages.back(), Item("a line of the report number " + std::to_string(row), 0, RowTop(row % 50)));
  }
  return pages;
}

// The message of what `run` throws, or "" when it does not throw.
std::string FailureOf(const std::function<void()>& run) {
  // Catches std::runtime_error and what derives from it, such as
  // std::filesystem::filesystem_error; any other exception passes through and fails the test.
  try {
    run();
  } catch (const std::runtime_error& error) {
    return error.what();
  }
  return "";
}

class ExportFailure : public testing::TestWithParam<Exporter> {
 protected:
  void ExpectFailureNaming(const std::filesystem::path& path, const std::string& reason) {
    const std::string message = FailureOf([&] { GetParam().run(path, LongReport()); });
    EXPECT_NE(message.find(path.string()), std::string::npos) << message;
    EXPECT_NE(message.find(reason), std::string::npos) << message;
    // With this reason the path holds an earlier file, which has to stay, so the caller checks its
    // bytes instead.
    if (reason != "File exists") {
      EXPECT_FALSE(std::filesystem::exists(path));
    }
  }
  ScratchFolder folder_;
};

TEST_P(ExportFailure, UnwritableFolderFailsNamingThePath) {
  // A regular file used as a folder gives a different system error from a folder that does not
  // exist, so both are tried.
  WriteFile(folder_ / "plain-file", "x");
  ExpectFailureNaming(folder_ / "missing" / "report", "No such file or directory");
  ExpectFailureNaming(folder_ / "plain-file" / "report", "Not a directory");
  EXPECT_EQ(folder_.Entries(), std::vector<std::string>{"plain-file"});
}

TEST_P(ExportFailure, ReadOnlyFolderFailsNamingThePath) {
  // Root is not held back by the permission bits, so the export would succeed.
  if (geteuid() == 0) GTEST_SKIP() << "root writes into read-only folders; the other folder cases still run";
  const std::filesystem::path read_only = folder_ / "read-only";
  std::filesystem::create_directory(read_only);
  // Read and search permission stay, so the helper can still look for the path inside; only
  // creating a file is refused.
  std::filesystem::permissions(read_only, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
  ExpectFailureNaming(read_only / "report", "Permission denied");
  // Reached even when the checks above fail, because EXPECT does not end the test.
  std::filesystem::permissions(read_only, std::filesystem::perms::owner_all);
  EXPECT_TRUE(std::filesystem::is_empty(read_only));
}

TEST_P(ExportFailure, DiskFullMidwayKeepsTheEarlierFileAndLeavesNoPartialFile) {
  const std::filesystem::path path = folder_ / "report";
  WriteFile(path, "earlier report");
  std::string message;
  {
    // The report needs more than 2000 bytes, so the write fails first; without the limit, the same
    // existing name gives "File exists", as the next test shows.
    const FileSizeLimit limit(2000);
    message = FailureOf([&] { GetParam().run(path, LongReport()); });
  }

  EXPECT_NE(message.find(path.string()), std::string::npos) << message;
  EXPECT_NE(message.find("File too large"), std::string::npos) << message;
  EXPECT_EQ(test_support::ReadFileBytes(path), "earlier report");
  // The listing would also show a temporary file left under another name.
  EXPECT_EQ(folder_.Entries(), std::vector<std::string>{"report"});
}

TEST_P(ExportFailure, AnEarlierFileIsNeverReplacedAndNoTemporaryStays) {
  const std::filesystem::path path = folder_ / "report";
  WriteFile(path, "earlier report");
  ExpectFailureNaming(path, "File exists");
  EXPECT_EQ(test_support::ReadFileBytes(path), "earlier report");
  EXPECT_EQ(folder_.Entries(), std::vector<std::string>{"report"});
}

TEST_P(ExportFailure, NameAtTheLengthLimitIsWritten) {
  // 255 bytes is the usual limit for a file name on Linux, so a temporary name made by lengthening
  // this one could not be created.
  const std::filesystem::path path = folder_ / std::string(255, 'n');
  GetParam().run(path, LongReport());
  EXPECT_EQ(folder_.Entries(), std::vector<std::string>{std::string(255, 'n')});
}

TEST_P(ExportFailure, MissingFileNameFails) {
  EXPECT_NE(FailureOf([&] { GetParam().run("", LongReport()); }), "");
}

// Pages of four lines, 1,027 to a sheet: a workbook of many times more sheets than are written
// at once, several times larger than what is buffered before it reaches the file, and twice as
// large as the spooled cells.
Pages ManySheets() {
  Pages pages;
  // Makes 98,592 lines on 24,648 pages, which fill 24 sheets of 1,027 pages. The texts repeat
  // after 100 lines, so the size comes from the number of cells and not from distinct strings.
  for (int row = 0; row < 24 * 1027 * 4; ++row) {
    if (row % 4 == 0) pages.emplace_back();
    AddItem(pages.back(), Item("line " + std::to_string(row % 100), 0, RowTop(row % 4)));
  }
  return pages;
}

// The file fills up half way, while sheets are still being written: every sheet's writer stops,
// the export fails naming the file, and the earlier file stays.
TEST(ExportFailureBetweenSheets, StopsEverySheetAndKeepsTheEarlierFile) {
  ScratchFolder folder;
  const std::filesystem::path whole = folder / "whole", path = folder / "report";
  // A complete export is measured first, so the limit stays at half the real size when the output
  // format changes. The file is then removed to keep the final listing to the report alone.
  kSpreadsheet.run(whole, ManySheets());
  const auto full_size = std::filesystem::file_size(whole);
  std::filesystem::remove(whole);
  WriteFile(path, "earlier report");
  std::string message;
  {
    const FileSizeLimit limit(full_size / 2);
    message = FailureOf([&] { kSpreadsheet.run(path, ManySheets()); });
  }
  EXPECT_NE(message.find(path.string()), std::string::npos) << message;
  EXPECT_NE(message.find("File too large"), std::string::npos) << message;
  EXPECT_EQ(test_support::ReadFileBytes(path), "earlier report");
  EXPECT_EQ(folder.Entries(), std::vector<std::string>{"report"});
}

// The name becomes the end of each test's name, so it must be unique and hold only letters, digits
// or underscores.
INSTANTIATE_TEST_SUITE_P(Exports, ExportFailure, testing::Values(kText, kSpreadsheet),
                         [](const testing::TestParamInfo<Exporter>& info) { return info.param.name; });

}  // namespace
