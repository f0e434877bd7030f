#pragma once
// The columns that statements filter and join on: indexed in the copy, and what identifies a row.
#include <array>
#include <string_view>

#include "text_util.h"

namespace ado::detail {

inline constexpr std::array<std::string_view, 5> kKeyColumns = {"LangID", "ComponentID", "FileID", "AnalysisID",
                                                                 "SettingsID"};

inline bool IsKeyColumn(std::string_view name) {
  for (auto key : kKeyColumns) {
    if (EqualsIgnoreCase(name, key)) return true;
  }
  return false;
}

}  // namespace ado::detail
