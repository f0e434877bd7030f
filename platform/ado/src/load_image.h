#pragma once
// The database file as libmdb reads it during the load. The data pages of the tables, most of a
// project database, are held only while their table is copied; a table read in place is never
// held at all. Everything else (header, catalog, definitions, usage maps) is held whole.
#include <cstdint>
#include <memory>
#include <span>
#include <unordered_map>
#include <vector>

#include "jet_file.h"

namespace ado::detail {

class LoadImage {
 public:
  explicit LoadImage(const JetFile& file);
  ~LoadImage();
  LoadImage(const LoadImage&) = delete;
  LoadImage& operator=(const LoadImage&) = delete;

  // The file's bytes as far as it could be read; pages not held read as zeros.
  std::span<unsigned char> bytes() const { return {data_, size_}; }
  // Every page from now on: the page types of an encoded database cannot be told apart.
  void HoldAll();
  // The data pages owned by the table defined at `definition_page`.
  void Hold(std::uint32_t definition_page);
  void Release(std::uint32_t definition_page);

 private:
  void ReadPages(const std::vector<std::uint32_t>& pages);

  const JetFile& file_;
  unsigned char* data_ = nullptr;  // an anonymous mapping: pages never written take no memory
  std::size_t mapped_ = 0;
  std::size_t size_ = 0;
  std::unordered_map<std::uint32_t, std::vector<std::uint32_t>> data_pages_;  // by owner
};

}  // namespace ado::detail
