#pragma once
// The workbook's cells on their way from the counting pass to the writing pass: a long report's
// cells are never all in memory. They wait in a file without a name in the workbook's folder,
// which disappears with the process, however it ends.
#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "page_cells.h"

namespace reporting::detail {

class CellSpool {
 public:
  // `target`: the workbook's path, which failures name.
  explicit CellSpool(std::string target);
  ~CellSpool();
  CellSpool(const CellSpool&) = delete;
  CellSpool& operator=(const CellSpool&) = delete;

  // One page's cells: row, last row, raster column, right edge, font, number or string index,
  // and text.
  void WritePage(const std::vector<PageCell>& cells);
  // From the first page again; pages read back in the order written.
  void Rewind();
  // The next page's cells, their texts in `texts`.
  void ReadPage(std::vector<PageCell>& cells, std::string& texts);

 private:
  void Write(const void* bytes, std::size_t size);
  void Read(void* bytes, std::size_t size);
  void FlushWrites();

  std::string target_;
  int fd_ = -1;
  std::vector<char> buffer_;
  std::size_t read_at_ = 0;  // into buffer_ while reading
  bool reading_ = false;
};

}  // namespace reporting::detail
