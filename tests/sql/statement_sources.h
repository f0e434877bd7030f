#pragma once
// Where the statements under test come from: the builders the layouts call, the start handler
// that composes its own, and the statements stored with the layout definitions the component
// embeds. What the product runs is what the tests run.
#include <string>
#include <string_view>
#include <vector>

#include "tly_globals.h"

namespace statement_sources {

// The ID lists a request builds from the host's selection: " in (1031,1036) ", " in ('C1') ".
std::string Numbers(const std::vector<std::string>& ids);
std::string Texts(const std::vector<std::string>& ids);

// A request state at `level` with its ID list and keys, for the builders that read one.
service::TlyGlobals Request(int level, const std::string& id_list = "", const std::string& lang_id = "",
                            const std::string& component_id = "");
// The update report's count state: the position in the report and the keys of the row.
service::TlyGlobals Position(int position, const std::string& lang_id, const std::string& component_id = "",
                             const std::string& source_language_id = "");

// The statement stored with the data control of an embedded layout (of any report kind); throws
// for a layout without one.
std::string Stored(std::string_view layout);

// The statement the unit-lines layout of the update report composes when it starts for one
// language file.
std::string UnitsInFile(const std::string& lang_id, const std::string& file_id);

}  // namespace statement_sources
