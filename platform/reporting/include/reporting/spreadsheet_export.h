#pragma once
// The spreadsheet export of a finished report: a BIFF8 workbook (".xls").
#include <string>

#include "reporting/page.h"

namespace reporting {

// Rows follow the raster of the text export, pages one below the other; columns are the
// distinct left edges of the printed items; numbers are numeric cells; every item keeps its
// font. A report of more than 65,536 rows continues on "Sheet2", "Sheet3", ...
class SpreadsheetExport {
 public:
  void ExportFileName(std::string path) { path_ = std::move(path); }

  // Writes the workbook to ExportFileName, replacing an earlier file only once the new one is
  // complete. Throws std::runtime_error naming the path when it cannot be written.
  void Export(const Pages& pages) const;

 private:
  std::string path_;
};

}  // namespace reporting
