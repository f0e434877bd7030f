#include "output_naming.h"

#include <gtest/gtest.h>

namespace service {
namespace {

TEST(PathAddBackslashIfRequired, AppendsOneSeparatorOnlyWhereNeeded) {
  struct Case {
    const char* folder;
    const char* expected;
  };
  const Case cases[] = {
      {"/tmp/out", "/tmp/out/"},
      {"/tmp/out/", "/tmp/out/"},
      {"C:\\out\\", "C:\\out\\"},   // a folder that already ends in a backslash stays as it is
      {"C:/out/", "C:/out/"},
      {"C:\\out", "C:\\out/"},       // a backslash separates nothing here
      {"", ""},                      // the files are then named relative to the current folder
      {"out\\sub/x", "out\\sub/x/"},
      {"/", "/"},
  };
  for (const Case& c : cases) EXPECT_EQ(PathAddBackslashIfRequired(c.folder), c.expected) << c.folder;
}

TEST(OutputFileBaseName, ComposesTypeLevelAndTwoDigitTimeFields) {
  struct Case {
    const char* level;
    const char* type;
    LocalTime now;
    const char* expected;
  };
  const Case cases[] = {
      {"Comp", "RFQ", {1999, 12, 31, 23, 59, 9}, "RFQReportComp 31-12-99 23.59.09"},
      {"Lang", "Analysis", {2002, 3, 5, 9, 7, 45}, "AnalysisReportLang 05-03-02 09.07.45"},
      {"", "Analysis", {2000, 1, 1, 0, 0, 0}, "AnalysisReport 01-01-00 00.00.00"},
      {"File", "Update", {2107, 10, 9, 12, 30, 59}, "UpdateReportFile 09-10-07 12.30.59"},
  };
  for (const Case& c : cases) EXPECT_EQ(OutputFileBaseName(c.level, c.type, c.now), c.expected);
}

TEST(OutputFileBaseName, ReadsTheInjectedClockOncePerCall) {
  int reads = 0;
  SetLocalClock([&reads] {
    ++reads;
    return LocalTime{1999, 12, 31, 23, 59, 9 + reads};
  });
  EXPECT_EQ(OutputFileBaseName("Comp", "RFQ"), "RFQReportComp 31-12-99 23.59.10");
  EXPECT_EQ(OutputFileBaseName("Comp", "RFQ"), "RFQReportComp 31-12-99 23.59.11");
  EXPECT_EQ(reads, 2);
  SetLocalClock({});
  const LocalTime system = CurrentLocalTime();
  EXPECT_GE(system.year, 2024);
  EXPECT_EQ(reads, 2);
}

}  // namespace
}  // namespace service
