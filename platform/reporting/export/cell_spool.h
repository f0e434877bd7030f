#pragma once
// The workbook's cells on their way from the counting pass to the writing pass: a long report's
// cells are never all in memory. They wait in a file without a name in the workbook's folder,
// which disappears with the process, however it ends. About ten bytes a cell.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "page_cells.h"
#include "spool_file.h"

namespace reporting::detail {

class CellSpool {
 public:
  // `target`: the workbook's path, which failures name.
  explicit CellSpool(std::string target) : file_(std::move(target)) {}

  const std::string& Target() const { return file_.Target(); }

  // One page's cells, planned: row, last row, raster column, right edge, font, and the number or
  // the string index, and the page's first row on its sheet. A text only the string table holds
  // cut is kept whole. Returns where the page starts in the spool; pages follow each other.
  std::uint64_t WritePage(const std::vector<PageCell>& cells, std::uint32_t first_row);
  // Makes what was written readable; no page may be written after.
  void EndWriting();
  struct ReadBack {
    std::uint32_t first_row;  // on its sheet
    std::uint64_t next;       // where the next page starts
  };
  // The cells of the page written at `position`; `bytes` holds the page as spooled, and the
  // whole texts of cut ones point into it. Several threads may read at once.
  ReadBack ReadPage(std::uint64_t position, std::vector<PageCell>& cells, std::string& bytes) const;

 private:
  SpoolFile file_;
  std::vector<char> page_;  // the page being written
  bool writing_ = true;
};

}  // namespace reporting::detail
