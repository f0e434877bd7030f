#pragma once
// tallyra demo: every report kind at project level into one folder.
#include <filesystem>
#include <ostream>

#include "component_report_files.h"
#include "tallyra_interface.h"

namespace host {

// Makes each kind in turn and prints the files it wrote (as `files` lists them) to `out`. A kind
// whose layouts this build lacks is reported as not available on `err`; any other failure fails
// the demo. True when no kind failed and at least one made its files.
bool RunDemo(service::_Tallyra& object, const ComponentReportFiles& files, const std::filesystem::path& folder,
             bool password_given, std::ostream& out, std::ostream& err);

}  // namespace host
