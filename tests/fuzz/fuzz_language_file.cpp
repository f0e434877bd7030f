// The language-file loader on any bytes: parsing must either fail with LanguageFileError or give
// a file that writes back to bytes which parse to the same file, and whose strings the module
// copies into buffers of every small size as the loader promises (at most size - 1 bytes and a
// zero).
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "win/language_file.h"
#include "win/resource_module.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  win::LanguageFile file;
  try {
    file = win::ParseLanguageFile(std::string_view(reinterpret_cast<const char*>(data), size));
  } catch (const win::LanguageFileError&) {
    return 0;
  }
  const win::LanguageFile again = win::ParseLanguageFile(win::SerializeLanguageFile(file));
  if (again.code_page != file.code_page || again.texts != file.texts) std::abort();

  const win::ResourceModule module(file);
  char buffer[8];
  for (const auto& [id, text] : file.texts) {
    for (int capacity = 1; capacity <= static_cast<int>(sizeof buffer); ++capacity) {
      std::memset(buffer, 'x', sizeof buffer);
      const int n = module.LoadString(id, buffer, capacity);
      const auto expected = std::min(text.size(), static_cast<std::size_t>(capacity - 1));
      if (n != static_cast<int>(expected) || buffer[n] != '\0' || std::memcmp(buffer, text.data(), expected) != 0) {
        std::abort();
      }
    }
  }
  return 0;
}
