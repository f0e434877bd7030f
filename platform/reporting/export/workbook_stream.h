#pragma once
// Serialises a Workbook as the BIFF8 "Workbook" stream.
#include <cstdint>

#include "biff_stream.h"
#include "workbook_model.h"

namespace reporting::detail {

// Compound-file writers keep streams below this size in the mini stream, which some readers
// mishandle; the Workbook stream is padded to at least this size.
inline constexpr std::size_t kMinWorkbookStream = 4096;

class CellSpool;

// Hands the stream to `sink` piece by piece; `book` is the counting pass whose cells wait in `spool`.
void WriteWorkbookStream(const CellSpool& spool, const Workbook& book, const BiffStream::Sink& sink);

}  // namespace reporting::detail
