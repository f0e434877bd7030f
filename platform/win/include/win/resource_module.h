#pragma once
// A loaded language resource file: the stand-in for a resource-only module. Loading reads and
// validates the whole file; a missing, unreadable or damaged file is a failed load (no module),
// and LastLoadError() tells why. Freeing the module is releasing the last reference.
#include <atomic>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "win/language_file.h"

namespace win {

class ResourceModule {
 public:
  // None on failure; the reason is then in LastLoadError() of this thread.
  static std::shared_ptr<ResourceModule> Load(const std::filesystem::path& path);

  explicit ResourceModule(LanguageFile file, std::filesystem::path path = {});

  // Copies string `id` into `buffer` as its bytes in the module's code page: at most size - 1
  // bytes and a terminating zero. Returns the number of bytes copied; 0 when the module lacks
  // the string (or size is not positive).
  int LoadString(std::int32_t id, char* buffer, int size) const;

  unsigned code_page() const { return file_.code_page; }
  const std::filesystem::path& path() const { return path_; }
  // How often LoadString has been called on this module.
  std::uint64_t load_count() const { return load_count_.load(std::memory_order_relaxed); }

 private:
  LanguageFile file_;
  std::filesystem::path path_;
  mutable std::atomic<std::uint64_t> load_count_{0};
};

// Why the last failed Load on this thread failed ("" after a successful one).
const std::string& LastLoadError();

}  // namespace win
