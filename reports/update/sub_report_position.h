#pragma once
// Where the update report is printing, as its count layouts read it from glngSubReportLevel:
// each block writes its position before the count lines beneath it start.
#include <cstdint>

namespace reports::update {

inline constexpr std::int32_t kProjectOverviewPosition = 1;
inline constexpr std::int32_t kLanguageRowPosition = 2;
inline constexpr std::int32_t kComponentRowPosition = 3;
inline constexpr std::int32_t kFileRowPosition = 4;

}  // namespace reports::update
