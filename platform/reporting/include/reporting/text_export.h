#pragma once
// The plain-text export of a finished report.
#include <string>

#include "reporting/page.h"

namespace reporting {

// One text line per raster row and one character per raster column, measured from the page's
// margins, so that the columns of a table line up; a text that would run into its neighbour
// pushes the neighbour right, leaving one blank. Pages are separated by a form feed. UTF-8,
// "\n" line ends.
class TextExport {
 public:
  void ExportFileName(std::string path) { path_ = std::move(path); }

  // Writes every page to ExportFileName, replacing an earlier file only once the new one is
  // complete. Throws std::runtime_error naming the path when it cannot be written.
  void Export(const Pages& pages) const;

 private:
  std::string path_;
};

}  // namespace reporting
