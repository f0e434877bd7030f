#pragma once
// The output folder rule and the base name of a request's two report files.
#include <functional>
#include <string>
#include <string_view>

namespace service {

struct LocalTime {
  int year = 0;  // four digits
  int month = 0;  // 1 to 12
  int day = 0;
  int hour = 0;  // 0 to 23
  int minute = 0;
  int second = 0;
};

using LocalClock = std::function<LocalTime()>;

// Replaces the clock that OutputFileBaseName reads on the calling thread; an empty function
// goes back to the system's local time.
void SetLocalClock(LocalClock clock);
LocalTime CurrentLocalTime();

// Appends a folder separator unless the folder is empty or already ends in "/" or "\".
// A backslash does not separate folders here, so the separator appended is "/".
std::string PathAddBackslashIfRequired(std::string_view folder);

// type + "Report" + level + " " + "dd-mm-yy hh.mm.ss" (note the order of the arguments).
std::string OutputFileBaseName(std::string_view level_abbrev, std::string_view type_abbrev,
                               const LocalTime& now);
std::string OutputFileBaseName(std::string_view level_abbrev, std::string_view type_abbrev);

}  // namespace service
