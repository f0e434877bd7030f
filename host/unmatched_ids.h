#pragma once
// The IDs of a report command that match nothing in the project. The component makes such a
// report all the same (with no row for them); the host warns about them.
#include <string>
#include <vector>

#include "command_line.h"

namespace host {

// One line per unmatched --id, --language or --component, e.g. "--id 1099 matches no language
// of the project". `connect_string` opens the project database; a project that cannot be read
// gives no lines (the report's own error says why).
std::vector<std::string> UnmatchedIds(const std::string& connect_string, const ReportArguments& arguments);

}  // namespace host
