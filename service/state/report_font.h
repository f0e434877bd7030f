#pragma once
// The report font the host asked for (Font, FontSize, CharSet) and how every layout takes it.
#include <cstdint>
#include <string_view>

namespace reporting {
class Report;
}

namespace service {

// Builds the thread's report font from the host's font name, size and character set; an empty
// name switches the report font off (the last one built is kept, unused).
void PrepareFont(std::string_view font_name, std::int32_t font_size, std::int32_t charset);

// Gives the "txt" and "dlbl" controls of `report` the report font (bold ones stay bold) and,
// under the Japanese user interface, the "lbl" controls its name and character set. Does
// nothing while no font is prepared.
void ApplyReportFont(reporting::Report& report);

}  // namespace service
