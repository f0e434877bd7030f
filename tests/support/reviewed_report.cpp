/*
 * Judges a finished report: its text byte for byte against a stored file, its workbook through an
 * external Python script.
 */
#include "reviewed_report.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "file_bytes.h"

namespace test_support {

void CompareWithExpected(const std::filesystem::path& expected_folder,
                         const std::filesystem::path& actual_folder, const std::string& name,
                         const std::string& produced) {
  const std::filesystem::path expected = expected_folder / (name + ".txt");
  if (std::getenv("KDL_UPDATE_EXPECTED") != nullptr) {
    std::ofstream(expected, std::ios::binary) << produced;
    // Nothing is compared in this mode, so the check passes.
    return;
  }
  const std::filesystem::path actual = actual_folder / (name + ".txt");
  std::filesystem::create_directories(actual.parent_path());
  std::ofstream(actual, std::ios::binary) << produced;
  // ASSERT_TRUE leaves only this function; the calling test goes on.
  ASSERT_TRUE(std::filesystem::exists(expected)) << "no expected file " << expected;
  EXPECT_EQ(produced, ReadFileBytes(expected)) << "compare " << actual << " with " << expected;
}

void ExpectWorkbookMatchesText(const ReportFiles& files, const std::filesystem::path& fixture) {
  // The single quotes keep blanks in the paths from splitting arguments in the shell; without a
  // fixture the script gets two arguments.
  const std::string check = "/usr/bin/python3 '" KDL_CHECK_WORKBOOK "' '" + files.txt.string() + "' '" +
                            files.xls.string() + "'" + (fixture.empty() ? "" : " '" + fixture.string() + "'");
  EXPECT_EQ(std::system(check.c_str()), 0) << check;
}

}  // namespace test_support
