// Opens the workbook in LibreOffice when it is installed (scripts/install-deps --tests installs it).
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <sstream>

#include "export_test_support.h"
#include "find_program.h"
#include "reporting/spreadsheet_export.h"

namespace {

using namespace export_test;

TEST(LibreOffice, ConvertsTheWorkbookToCsv) {
  const std::filesystem::path soffice = test_support::FindOnPath("soffice");
  if (soffice.empty()) GTEST_SKIP() << "LibreOffice (soffice) is not installed: the conversion check is skipped";

  ScratchFolder folder;
  reporting::Page page = BandTablePage();
  AddItem(page, Item("Übergröße 合計, “x”", 567, RowTop(7)));
  // Enough distinct texts for the shared string table to continue over several records.
  reporting::Page strings;
  std::string expected_strings;
  for (int i = 0; i < 3000; ++i) {
    const std::string text = (i % 2 ? "ファイル " : "file ") + std::to_string(i) + std::string(i % 29, '.');
    AddItem(strings, Item(text, 567, RowTop(i)));
    expected_strings += text + ",,,,\n";
  }
  reporting::SpreadsheetExport sheet;
  sheet.ExportFileName(folder / "report.xls");
  sheet.Export({page, strings});

  // Own profile folder, so that a user's LibreOffice settings or a running instance play no part.
  const std::string command = "cd '" + folder.path().string() + "' && '" + soffice.string() +
                              "' -env:UserInstallation=file://" + (folder / "profile").string() +
                              " --headless --convert-to 'csv:Text - txt - csv (StarCalc):44,34,76' report.xls"
                              " >soffice.log 2>&1";
  const int status = std::system(command.c_str());
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << test_support::ReadFileBytes(folder / "soffice.log");
  ASSERT_TRUE(std::filesystem::exists(folder / "report.csv")) << test_support::ReadFileBytes(folder / "soffice.log");

  std::string csv = test_support::ReadFileBytes(folder / "report.csv");
  std::erase(csv, '\r');
  EXPECT_EQ(csv,
            "Analysis Report,,,,\n"
            ",,,,\n"
            ",Segments,Words,Percent,Placeables\n"
            "100%,120,1500,45.5,3\n"
            "95% - 99%,30,400,12.13,0\n"
            "No match,7,1397,42.37,12\n"
            "Total,157,3297,100,15\n"
            "\"Übergröße 合計, “x”\",,,,\n" +
                expected_strings);
}

}  // namespace
