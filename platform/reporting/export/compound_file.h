#pragma once
// The OLE2 compound document that carries a workbook.
#include <string>

#include "file_output.h"
#include "workbook_model.h"

namespace reporting::detail {

class CellSpool;

// Writes the workbook (`book` being its counting pass, whose cells wait in `spool`) to `path` as
// a compound document holding one stream, "Workbook", straight to the file as it is produced
// (see AtomicFile for how failures are handled).
void WriteWorkbookFile(const std::string& path, const CellSpool& spool, const Workbook& book);
// The same into `file`, which the caller commits.
void WriteWorkbook(AtomicFile& file, const CellSpool& spool, const Workbook& book);

}  // namespace reporting::detail
