// The workbook prints as the report does: LibreOffice makes of it a PDF with one page per page
// of the text export.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "analysis_request.h"
#include "file_bytes.h"
#include "find_program.h"
#include "test_environment.h"

namespace analysis_test {
namespace {

// Error output is merged into the result, so that a failed assertion can print it as its log. The
// status is the raw wait status of the shell, or -1 when the pipe could not be opened.
std::string RunCommand(const std::string& command, int& status) {
  std::string output;
  if (FILE* pipe = popen((command + " 2>&1").c_str(), "r")) {
    char buffer[4096];
    // Appends exactly the n bytes read, as the buffer has no terminating zero; a count of 0 ends
    // the loop.
    for (std::size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) output.append(buffer, n);
    status = pclose(pipe);
  } else {
    status = -1;
  }
  return output;
}

TEST(WorkbookPrint, HasThePagesOfTheReport) {
  const std::filesystem::path soffice = test_support::FindOnPath("soffice");
  const std::filesystem::path pdfinfo = test_support::FindOnPath("pdfinfo");
  if (soffice.empty() || pdfinfo.empty())
    GTEST_SKIP() << "LibreOffice (soffice) and pdfinfo are needed to print the workbook: "
                    "scripts/install-deps --tests installs them";
  ScratchFolder folder;
  AnalysisRequest request;
  request.level = 1;
  const ReportFiles files = MakeAnalysisReport(request, FixtureDatabase("real_figures"), folder.path());
  const std::string text = test_support::ReadFileBytes(files.txt);
  // Form feeds stand between pages, so two of them mean three pages.
  const long report_pages = 1 + std::count(text.begin(), text.end(), '\f');
  // A report of one or two pages would make the later comparison say little.
  ASSERT_GT(report_pages, 20);

  // Under a fixed name in the scratch folder, the converter, which is started there, writes
  // report.pdf beside it.
  std::filesystem::copy_file(files.xls, folder / "report.xls");
  int status = 0;
  // Its own profile folder, so that a user's settings or a running instance play no part.
  const std::string log = RunCommand("cd '" + folder.path().string() + "' && '" + soffice.string() +
                                  "' -env:UserInstallation=file://" + (folder / "profile").string() +
                                  " --headless --convert-to pdf report.xls",
                              status);
  // The status must be decoded before use, and an exit code of 0 alone does not prove that the PDF
  // was written.
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0 && std::filesystem::exists(folder / "report.pdf")) << log;
  const std::string info = RunCommand("'" + pdfinfo.string() + "' '" + (folder / "report.pdf").string() + "'", status);
  const std::size_t pages = info.find("Pages:");
  ASSERT_NE(pages, std::string::npos) << info;
  // Skips the six characters of "Pages:"; stol then passes over the blanks and stops at the line's
  // end.
  EXPECT_EQ(std::stol(info.substr(pages + 6)), report_pages);
}

}  // namespace
}  // namespace analysis_test
