// Both exports fed page by page while a run goes on: the same files as the exports of the whole
// page list, and nothing left behind when they fail or are given up.
#include <gtest/gtest.h>

#include <stdexcept>

#include "export_test_support.h"
#include "reporting/report_exports.h"
#include "reporting/spreadsheet_export.h"
#include "reporting/text_export.h"

namespace {

using namespace export_test;
using reporting::Pages;

// Band tables, numbers at full precision, wrapped texts and a second font, over enough pages to
// fill more than one sheet.
Pages MixedReport(int pages) {
  Pages report;
  for (int p = 0; p < pages; ++p) {
    reporting::Page page = p % 7 == 0 ? BandTablePage() : reporting::Page{};
    for (int row = 10; row < 60; ++row) {
      AddItem(page, Item("File " + std::to_string(p) + "-" + std::to_string(row) + ".docx", 0, RowTop(row)));
      AddItem(page, NumberItem(6.27940470475276 * (row + p), std::to_string(row), 4000, RowTop(row)));
      if (row % 9 == 0) {
        DraftItem wrapped = Item("a text of", 6000, RowTop(row), false, BoldFont());
        AddItem(page, wrapped);
        DraftItem more = Item("two lines", 6000, RowTop(row + 1), false, BoldFont());
        more.continues = true;
        AddItem(page, more);
        ++row;
      }
    }
    report.push_back(std::move(page));
  }
  return report;
}

void ExportWhole(const std::filesystem::path& base, const Pages& pages) {
  reporting::TextExport text;
  text.ExportFileName(base.string() + ".txt");
  text.Export(pages);
  reporting::SpreadsheetExport sheet;
  sheet.ExportFileName(base.string() + ".xls");
  sheet.Export(pages);
}

void ExportStreamed(const std::filesystem::path& base, const Pages& pages) {
  reporting::ReportExports exports(base.string() + ".txt", base.string() + ".xls");
  for (const reporting::Page& page : pages) exports.Take(page);
  exports.Finish();
}

TEST(ReportExports, WriteTheFilesOfTheWholePageList) {
  for (const int pages : {0, 1, 40, 1400}) {
    SCOPED_TRACE(std::to_string(pages) + " pages");
    const Pages report = MixedReport(pages);
    ScratchFolder folder;
    ExportWhole(folder / "whole", report);
    ExportStreamed(folder / "streamed", report);
    EXPECT_EQ(test_support::ReadFileBytes(folder / "streamed.txt"), test_support::ReadFileBytes(folder / "whole.txt"));
    EXPECT_EQ(test_support::ReadFileBytes(folder / "streamed.xls"), test_support::ReadFileBytes(folder / "whole.xls"));
    // The cells waited in a file without a name: nothing else is left in the folder.
    EXPECT_EQ(folder.Entries(), (std::vector<std::string>{"streamed.txt", "streamed.xls", "whole.txt", "whole.xls"}));
  }
}

TEST(ReportExports, GivenUpLeaveNoFile) {
  ScratchFolder folder;
  {
    reporting::ReportExports exports((folder / "report.txt").string(), (folder / "report.xls").string());
    for (const reporting::Page& page : MixedReport(30)) exports.Take(page);
  }
  EXPECT_TRUE(folder.Entries().empty());
}

TEST(ReportExports, AFailedWriteStopsTheRunAndLeavesNoFile) {
  ScratchFolder folder;
  std::string message;
  std::size_t taken = 0;
  const Pages report = MixedReport(2000);
  try {
    const FileSizeLimit limit(200000);
    reporting::ReportExports exports((folder / "report.txt").string(), (folder / "report.xls").string());
    for (const reporting::Page& page : report) {
      exports.Take(page);
      ++taken;
    }
    exports.Finish();
  } catch (const std::runtime_error& error) {
    message = error.what();
  }

  EXPECT_NE(message.find("report."), std::string::npos) << message;
  EXPECT_NE(message.find("File too large"), std::string::npos) << message;
  EXPECT_LT(taken, report.size());  // the run learns of it while it goes on
  EXPECT_TRUE(folder.Entries().empty());
}

TEST(ReportExports, AMissingFolderFailsBeforeAnyPage) {
  ScratchFolder folder;
  try {
    reporting::ReportExports exports((folder / "missing" / "report.txt").string(),
                                     (folder / "missing" / "report.xls").string());
    ADD_FAILURE() << "no failure";
  } catch (const std::runtime_error& error) {
    EXPECT_NE(std::string(error.what()).find("No such file or directory"), std::string::npos) << error.what();
  }
  EXPECT_TRUE(folder.Entries().empty());
}

}  // namespace
