#include "reporting/spreadsheet_export.h"

#include "compound_file.h"
#include "file_output.h"
#include "workbook_model.h"
#include "workbook_stream.h"

namespace reporting {

void SpreadsheetExport::Export(const Pages& pages) const {
  const std::string file = detail::WorkbookCompoundFile(detail::WriteWorkbookStream(detail::BuildWorkbook(pages)));
  detail::WriteFileAtomically(path_, file);
}

}  // namespace reporting
