/*
 * Builds report file names from abbreviations and a time stamp, and completes folder paths. The
 * time comes from a clock held per thread, so a clock set on one thread leaves the names made on
 * others unchanged.
 */
#include "output_naming.h"

#include <cstdio>
#include <ctime>

namespace service {
namespace {

LocalClock& ThreadClock() {
  thread_local LocalClock clock;
  return clock;
}

LocalTime SystemLocalTime() {
  const std::time_t now = std::time(nullptr);
  std::tm parts{};
  localtime_r(&now, &parts);
  // tm counts years from 1900 and months from 0, so 124 and 0 become 2024 and 1.
  return {parts.tm_year + 1900, parts.tm_mon + 1, parts.tm_mday,
          parts.tm_hour,        parts.tm_min,     parts.tm_sec};
}

}  // namespace

void SetLocalClock(LocalClock clock) { ThreadClock() = std::move(clock); }

LocalTime CurrentLocalTime() {
  const LocalClock& clock = ThreadClock();
  return clock ? clock() : SystemLocalTime();
}

std::string PathAddBackslashIfRequired(std::string_view folder) {
  std::string result(folder);
  // An empty folder stays empty; adding "/" would turn it into the root folder.
  if (!result.empty() && result.back() != '/' && result.back() != '\\') result += '/';
  return result;
}

std::string OutputFileBaseName(std::string_view level_abbrev, std::string_view type_abbrev,
                               const LocalTime& now) {
  const std::string year = std::to_string(now.year);
  const std::string year_digits = year.size() > 2 ? year.substr(year.size() - 2) : year;
  char stamp[64];
  // 7 March 2024, 09:05:02 gives " 07-03-24 09.05.02", so an update report at project level is
  // named "UpdateReportPrj 07-03-24 09.05.02".
  std::snprintf(stamp, sizeof stamp, " %02d-%02d-%s %02d.%02d.%02d", now.day, now.month,
                year_digits.c_str(), now.hour, now.minute, now.second);
  return std::string(type_abbrev) + "Report" + std::string(level_abbrev) + stamp;
}

std::string OutputFileBaseName(std::string_view level_abbrev, std::string_view type_abbrev) {
  return OutputFileBaseName(level_abbrev, type_abbrev, CurrentLocalTime());
}

}  // namespace service
