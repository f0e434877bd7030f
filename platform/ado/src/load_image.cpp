#include "load_image.h"

#include <sys/mman.h>

#include <algorithm>
#include <cstring>

#include "ado/ado.h"
#include "jet_header.h"
#include "jet_pages.h"
#include "jet_values.h"

namespace ado::detail {
namespace {

constexpr std::size_t kPagesPerRead = 256;

}  // namespace

LoadImage::LoadImage(const JetFile& file) : file_(file) {
  mapped_ = std::max<std::size_t>(file.size(), kJet4PageSize);
  void* map = ::mmap(nullptr, mapped_, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
  if (map == MAP_FAILED) throw Error("Cannot open the file '" + file.path() + "': out of memory.");
  data_ = static_cast<unsigned char*>(map);

  std::vector<unsigned char> chunk(kPagesPerRead * kJet4PageSize);
  while (size_ < file.size()) {
    const std::size_t n = file.Read(size_, chunk.data(), std::min(chunk.size(), file.size() - size_));
    if (n == 0) break;  // shrank while reading: the header check refuses the rest
    for (std::size_t at = 0; at < n; at += kJet4PageSize) {
      const unsigned char* page = chunk.data() + at;
      const std::size_t length = std::min(kJet4PageSize, n - at);
      const auto number = static_cast<std::uint32_t>((size_ + at) / kJet4PageSize);
      if (length == kJet4PageSize && page[0] == kDataPageType && number > 0) {
        const auto owner = ReadLittleEndian<std::uint32_t>(page + kPageOwnerOffset);
        if (owner != kCatalogDefinitionPage) {
          data_pages_[owner].push_back(number);
          NoteRows(page, number, file.size() / kJet4PageSize);
          continue;
        }
      }
      std::memcpy(data_ + size_ + at, page, length);
    }
    size_ += n;
  }
  std::sort(moved_rows_.begin(), moved_rows_.end());
  // Data pages of anything but a table (the usage maps' rows, for one) are needed by every table.
  for (auto it = data_pages_.begin(); it != data_pages_.end();) {
    const std::size_t owner = std::size_t{it->first} * kJet4PageSize;
    if (owner < size_ && data_[owner] == kDefinitionPageType) {
      ++it;
      continue;
    }
    ReadPages(it->second);
    it = data_pages_.erase(it);
  }
}

LoadImage::~LoadImage() { ::munmap(data_, mapped_); }

// Which pages hold a row not marked deleted, and where the rows moved to overflow pages are (a
// place not marked deleted holding a pointer: the row's number in its low byte, its page above).
// A page whose row offsets do not fit counts as holding a row: the scan judges it.
void LoadImage::NoteRows(const unsigned char* page, std::uint32_t number, std::size_t pages) {
  if (has_rows_.empty()) has_rows_.resize(pages);
  const unsigned count = ReadLittleEndian<std::uint16_t>(page + kPageRowCountOffset);
  bool rows = kPageRowOffsets + 2 * std::size_t{count} > kJet4PageSize;
  for (unsigned r = 0; r < count && kPageRowOffsets + 2 * std::size_t{r} + 2 <= kJet4PageSize; ++r) {
    const std::uint16_t offset = ReadLittleEndian<std::uint16_t>(page + kPageRowOffsets + 2 * r);
    if (offset & kDeletedRow) continue;
    rows = true;
    const std::size_t start = offset & kRowOffsetMask;
    if (!(offset & kOverflowRow) || start + 4 > kJet4PageSize) continue;
    const auto pointer = ReadLittleEndian<std::uint32_t>(page + start);
    if (pointer >> 8 >= pages) continue;
    moved_rows_.push_back(pointer);
    has_rows_[pointer >> 8] = true;
  }
  if (rows && number < pages) has_rows_[number] = true;
}

// Pages that follow each other in the file are read in one go.
void LoadImage::ReadPages(std::span<const std::uint32_t> pages) {
  const std::size_t whole_pages = size_ / kJet4PageSize;
  for (std::size_t i = 0; i < pages.size();) {
    std::size_t j = i + 1;
    while (j < pages.size() && pages[j] == pages[j - 1] + 1 && pages[j] < whole_pages) ++j;
    if (pages[i] < whole_pages) {
      const std::size_t at = std::size_t{pages[i]} * kJet4PageSize;
      const std::size_t length = (j - i) * kJet4PageSize;
      if (file_.Read(at, data_ + at, length) != length) {
        throw Error("Unrecognized database format '" + file_.path() + "'.");  // cut while loading
      }
    }
    i = j;
  }
}

void LoadImage::HoldAll() {
  for (const auto& [owner, pages] : data_pages_) ReadPages(pages);
  data_pages_.clear();
}

void LoadImage::Hold(std::uint32_t definition_page) {
  const auto it = data_pages_.find(definition_page);
  if (it != data_pages_.end()) ReadPages(it->second);
}

void LoadImage::Release(std::uint32_t definition_page) {
  const auto it = data_pages_.find(definition_page);
  if (it != data_pages_.end()) ReleasePages(it->second);
}

// Ascending: released in runs.
void LoadImage::ReleasePages(std::span<const std::uint32_t> pages) {
  for (std::size_t i = 0; i < pages.size();) {
    std::size_t j = i + 1;
    while (j < pages.size() && pages[j] == pages[j - 1] + 1) ++j;
    const std::size_t at = std::size_t{pages[i]} * kJet4PageSize;
    const std::size_t length = std::min((j - i) * kJet4PageSize, size_ - std::min(at, size_));
    if (length > 0) ::madvise(data_ + at, length, MADV_DONTNEED);  // zeros again, and no memory
    i = j;
  }
}

LoadImage::Window::Window(LoadImage& image, std::uint32_t definition_page) : image_(image) {
  if (const auto it = image.data_pages_.find(definition_page); it != image.data_pages_.end()) {
    for (const std::uint32_t page : it->second) {
      if (page < image.has_rows_.size() && image.has_rows_[page]) pages_.push_back(page);
    }
  }
  Move(0);
}

LoadImage::Window::~Window() {
  image_.ReleasePages(std::span(pages_).subspan(released_, held_ - released_));
}

// Two runs are held from the page reached; the window moves on once the scan is a run further.
void LoadImage::Window::Move(std::uint32_t page) {
  const auto at = static_cast<std::size_t>(std::lower_bound(pages_.begin(), pages_.end(), page) - pages_.begin());
  const std::size_t passed = std::min(at, held_);
  if (passed > released_) image_.ReleasePages(std::span(pages_).subspan(released_, passed - released_));
  released_ = std::max(released_, at);  // any between the two were never read
  const std::size_t from = std::max(held_, at), to = std::min(pages_.size(), at + 2 * kPagesPerRead);
  if (to > from) image_.ReadPages(std::span(pages_).subspan(from, to - from));
  held_ = std::max(held_, to);
  next_ = at + kPagesPerRead < pages_.size() ? pages_[at + kPagesPerRead] : UINT32_MAX;
}

}  // namespace ado::detail
