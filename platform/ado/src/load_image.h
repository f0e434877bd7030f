#pragma once
// The database file as libmdb reads it during the load. The data pages of the tables, most of a
// project database, are held only while their table is copied (a table without long values a
// few runs of pages at a time, as the copy reaches them); a table read in place is never held
// at all. Everything else (header, catalog, definitions, usage maps) is held whole.
#include <algorithm>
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

  // Whether row `row` of page `page`, marked deleted, is a row moved there from its own page
  // (an overflow row, whose place there points to it and is not marked deleted): it is the row.
  bool IsMovedRow(std::uint32_t page, unsigned row) const {
    return row <= 0xFF && std::binary_search(moved_rows_.begin(), moved_rows_.end(), page << 8 | row);
  }

  // The data pages owned by the table defined at `definition_page`, for a scan that reads them in
  // ascending order and needs no other (no long values): held a run at a time ahead of the scan,
  // and released once it has passed them. Pages without a row left (all deleted) are never read:
  // they read as zeros, which a scan passes as it passes any page not of its table.
  class Window {
   public:
    Window(LoadImage& image, std::uint32_t definition_page);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;
    // After each row the scan gives: the page it came from.
    void Reached(std::uint32_t page) {
      if (page >= next_) Move(page);
    }

   private:
    void Move(std::uint32_t page);
    LoadImage& image_;
    std::vector<std::uint32_t> pages_;  // with a row left, ascending
    std::size_t released_ = 0, held_ = 0;  // pages_ before released_ are released, before held_ read
    std::uint32_t next_ = 0;  // the page at which the window moves on
  };

 private:
  void ReadPages(std::span<const std::uint32_t> pages);
  void ReleasePages(std::span<const std::uint32_t> pages);

  const JetFile& file_;
  unsigned char* data_ = nullptr;  // an anonymous mapping: pages never written take no memory
  std::size_t mapped_ = 0;
  std::size_t size_ = 0;
  std::unordered_map<std::uint32_t, std::vector<std::uint32_t>> data_pages_;  // by owner
  std::vector<bool> has_rows_;  // by page: a data page with a row not deleted, or moved there
  std::vector<std::uint32_t> moved_rows_;  // page << 8 | row, ascending
  void NoteRows(const unsigned char* page, std::uint32_t number, std::size_t pages);
};

}  // namespace ado::detail
