#pragma once
// The output file, page by page: written under a temporary name beside the target and renamed
// into place only by Commit(); destroyed uncommitted, it leaves nothing behind.
#include <cstdint>
#include <filesystem>

#include "jet_format.h"

namespace mkmdb {

class PageFile {
 public:
  explicit PageFile(const std::filesystem::path& target);
  ~PageFile();
  PageFile(const PageFile&) = delete;
  PageFile& operator=(const PageFile&) = delete;

  // The next free page number; throws std::length_error past Jet's 2 GB.
  std::uint32_t Allocate();
  std::uint32_t page_count() const { return page_count_; }
  void Write(std::uint32_t page, const jet::Page& data);
  void Commit();

 private:
  std::filesystem::path target_;
  std::filesystem::path temp_;
  int fd_ = -1;
  std::uint32_t page_count_ = 0;
  bool committed_ = false;
};

}  // namespace mkmdb
