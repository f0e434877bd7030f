#include "reporting/spreadsheet_export.h"

#include "compound_file.h"
#include "workbook_model.h"

namespace reporting {

void SpreadsheetExport::Export(const Pages& pages) const {
  detail::WriteWorkbookFile(path_, pages, detail::PlanWorkbook(pages));
}

}  // namespace reporting
