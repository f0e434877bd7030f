#include "output_naming.h"

#include <gtest/gtest.h>

#include <ctime>
#include <tuple>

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
  CurrentLocalTime();
  EXPECT_EQ(reads, 2);
}

std::tuple<int, int, int, int, int, int> Fields(const LocalTime& t) {
  return {t.year, t.month, t.day, t.hour, t.minute, t.second};
}

LocalTime LocalTimeOf(std::time_t when) {
  std::tm parts{};
  localtime_r(&when, &parts);
  return {parts.tm_year + 1900, parts.tm_mon + 1, parts.tm_mday, parts.tm_hour, parts.tm_min, parts.tm_sec};
}

// Without an injected clock every field is the system's local time: read between two readings
// of the system clock, it equals one of them.
TEST(OutputFileBaseName, TheSystemClockGivesEveryFieldOfTheLocalTime) {
  SetLocalClock({});
  const std::time_t before = std::time(nullptr);
  const LocalTime now = CurrentLocalTime();
  const std::time_t after = std::time(nullptr);
  const auto fields = Fields(now);
  EXPECT_TRUE(fields == Fields(LocalTimeOf(before)) || fields == Fields(LocalTimeOf(after)))
      << now.day << "-" << now.month << "-" << now.year << " " << now.hour << "." << now.minute << "."
      << now.second;
}

}  // namespace
}  // namespace service
