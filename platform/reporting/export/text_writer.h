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
  // Writes what is left and flushes the file to disk; any thread may do it.
  void Sync();
  // Gives the file its name, after Sync if it was not called.
  void Commit();

 private:
  static constexpr std::size_t kChunk = 1 << 20;  // about this much text is held at a time
  // The disk starts on the text every so often, so that the final flush waits for little.
  static constexpr std::size_t kChunksPerWriteback = 32;
  AtomicFile file_;
  std::string out_;
  bool first_page_ = true;
  std::size_t chunks_ = 0;
  bool synced_ = false;
};

}  // namespace reporting::detail
