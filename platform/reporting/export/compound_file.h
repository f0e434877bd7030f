#pragma once
// The OLE2 compound document that carries a workbook.
#include <string>

#include "workbook_model.h"

namespace reporting::detail {

// Writes the workbook of `pages` (`book` being its counting pass) to `path` as a compound document holding one stream, "Workbook", straight to
// the file as it is produced (see AtomicFile for how failures are handled).
void WriteWorkbookFile(const std::string& path, const Pages& pages, const Workbook& book);

}  // namespace reporting::detail
