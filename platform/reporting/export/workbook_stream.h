#pragma once
// Serialises a Workbook as the BIFF8 "Workbook" stream.
#include <cstdint>
#include <vector>

#include "workbook_model.h"

namespace reporting::detail {

// Compound-file writers keep streams below this size in the mini stream, which some readers
// mishandle; the Workbook stream is padded to at least this size.
inline constexpr std::size_t kMinWorkbookStream = 4096;

// The first XF of the report's fonts: 15 style XFs and the default cell XF come before them.
inline constexpr std::uint16_t kFirstCellXf = 16;

std::vector<std::uint8_t> WriteWorkbookStream(const Workbook& book);

}  // namespace reporting::detail
