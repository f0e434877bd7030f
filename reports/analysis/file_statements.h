#pragma once
// The row statements of the analysis file block: the active language files of one component in
// one language, each with its analysis record or Null figures, by language, component and file
// name.
#include <string>
#include <string_view>

namespace reports::analysis {

// Written by the component block into its child for the row's language and component.
std::string FileRowsOfComponent(std::string_view lang_id, std::string_view component_id);

// File level: only the selected files (`id_list`), duplicate rows removed. Given as the head up
// to the analysis table and the rest, which the file block writes one after the other.
std::string FileRowsL4Head();
std::string FileRowsL4Rest(std::string_view lang_id, std::string_view component_id,
                           std::string_view id_list);

}  // namespace reports::analysis
