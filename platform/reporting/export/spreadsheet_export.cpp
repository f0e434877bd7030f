/*
 * Lays each page on the raster and spools its cells while planning the workbook, which is written
 * once every page is counted.
 */
#include "reporting/spreadsheet_export.h"

#include "cell_spool.h"
#include "compound_file.h"
#include "raster.h"
#include "workbook_model.h"

namespace reporting {

void SpreadsheetExport::Export(const Pages& pages) const {
  detail::CellSpool spool(path_);
  detail::WorkbookPlanner planner(spool);
  for (const Page& page : pages) planner.AddPage(page, detail::LayOnRaster(page));
  detail::WriteWorkbookFile(path_, spool, planner.Finish());
}

}  // namespace reporting
