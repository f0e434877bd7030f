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
          continue;
        }
      }
      std::memcpy(data_ + size_ + at, page, length);
    }
    size_ += n;
  }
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

// Pages that follow each other in the file are read in one go.
void LoadImage::ReadPages(const std::vector<std::uint32_t>& pages) {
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
  if (it == data_pages_.end()) return;
  const std::vector<std::uint32_t>& pages = it->second;  // ascending: released in runs
  for (std::size_t i = 0; i < pages.size();) {
    std::size_t j = i + 1;
    while (j < pages.size() && pages[j] == pages[j - 1] + 1) ++j;
    const std::size_t at = std::size_t{pages[i]} * kJet4PageSize;
    const std::size_t length = std::min((j - i) * kJet4PageSize, size_ - std::min(at, size_));
    if (length > 0) ::madvise(data_ + at, length, MADV_DONTNEED);  // zeros again, and no memory
    i = j;
  }
}

}  // namespace ado::detail
