#pragma once
// What each report level reads from the command line, checked before the component is called so
// that a missing or useless option is named in the words of the options.
#include <cstdint>
#include <string>

#include "command_line.h"

namespace host {

// 4 for analysis and update (project to file), 3 for rfq and status (project to component).
std::int32_t HighestLevel(Verb verb);

// Throws UsageError when the level is not one of the command's, when an option the level needs
// is missing, when one it does not read is given, or when a language ID is not a whole number.
void CheckLevelNeeds(Verb verb, const ReportArguments& arguments);

// The help lines of a report command: its levels and what each needs.
std::string LevelNeedsHelp(Verb verb);

}  // namespace host
