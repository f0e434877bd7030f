#pragma once
// Serialises a Workbook as the BIFF8 "Workbook" stream.
#include <cstdint>

#include "biff_stream.h"
#include "workbook_model.h"

namespace reporting::detail {

// Compound-file writers keep streams below this size in the mini stream, which some readers
// mishandle; the Workbook stream is padded to at least this size.
inline constexpr std::size_t kMinWorkbookStream = 4096;

// The first XF of the report's fonts: 15 style XFs and the default cell XF come before them.
inline constexpr std::uint16_t kFirstCellXf = 16;

// Hands the stream to `sink` piece by piece.
void WriteWorkbookStream(const Workbook& book, const BiffStream::Sink& sink);

}  // namespace reporting::detail
