#pragma once
// Writes the text export page by page as the pages are laid on the raster.
#include <string>

#include "file_output.h"
#include "raster.h"

namespace reporting::detail {

class TextWriter {
 public:
  explicit TextWriter(std::string path) : file_(std::move(path)) { out_.reserve(2 * kChunk); }

  void AddPage(const RasterPage& page);
  // Writes what is left and gives the file its name.
  void Commit();

 private:
  static constexpr std::size_t kChunk = 1 << 20;  // about this much text is held at a time
  AtomicFile file_;
  std::string out_;
  bool first_page_ = true;
};

}  // namespace reporting::detail
