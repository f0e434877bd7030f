#pragma once
// The row statements of the file blocks: the active language files of one component in one
// language, each with its analysis record or Null figures, by language, component and file name.
// The update report's statements keep only the files that went through the Carrex step.
#include <string>
#include <string_view>

namespace reports::shared {

// Written by the component block into its child for the row's language and component.
std::string FileRowsOfComponent(std::string_view lang_id, std::string_view component_id);
// The same with the file's transfer units and its two Carrex flags as numbers (-1 / 0): `Total`,
// `ProtectionState`, `MatchingState`.
std::string CarrexedFileRowsOfComponent(std::string_view lang_id, std::string_view component_id);

// File level: only the selected files (`id_list`), duplicate rows removed. Given as the head up
// to the analysis table and the rest, which the file block writes one after the other.
std::string FileRowsL4Head();
std::string FileRowsL4Rest(std::string_view lang_id, std::string_view component_id,
                           std::string_view id_list);
std::string CarrexedFileRowsL4Rest(std::string_view lang_id, std::string_view component_id,
                                   std::string_view id_list);

}  // namespace reports::shared
