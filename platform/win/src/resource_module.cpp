/*
 * Loads a language file into a shared ResourceModule and copies its texts by number into caller
 * buffers. Load turns a LanguageFileError into a null result and leaves the reason in a string
 * kept for each thread, so LastLoadError must be read on the loading thread before its next Load.
 */
#include "win/resource_module.h"

#include <algorithm>
#include <cstring>
#include <fstream>

namespace win {
namespace {

std::string& LastError() {
  thread_local std::string error;
  return error;
}

std::string ReadWholeFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw LanguageFileError("cannot be opened");
  std::string bytes;
  char chunk[65536];
  // The last, shorter chunk makes read fail although bytes arrived; gcount keeps them from being
  // lost.
  while (in.read(chunk, sizeof chunk) || in.gcount() > 0) {
    bytes.append(chunk, static_cast<std::size_t>(in.gcount()));
    // Checked after each chunk, so an oversized file is given up at most one chunk past the limit.
    if (bytes.size() > kMaxLanguageFileSize) throw LanguageFileError("file larger than the limit");
  }
  if (in.bad()) throw LanguageFileError("cannot be read");
  return bytes;
}

}  // namespace

std::shared_ptr<ResourceModule> ResourceModule::Load(const std::filesystem::path& path) {
  try {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) {
      throw LanguageFileError(std::filesystem::exists(path, ec) ? "not a regular file" : "no such file");
    }
    auto module = std::make_shared<ResourceModule>(ParseLanguageFile(ReadWholeFile(path)), path);
    LastError().clear();
    return module;
  } catch (const LanguageFileError& e) {
    LastError() = path.string() + ": " + e.what();
    return nullptr;
  }
}

ResourceModule::ResourceModule(LanguageFile file, std::filesystem::path path)
    : file_(std::move(file)), path_(std::move(path)) {}

int ResourceModule::LoadString(std::int32_t id, char* buffer, int size) const {
  // Counts each call, including those with an unusable buffer or an unknown id.
  load_count_.fetch_add(1, std::memory_order_relaxed);
  if (size <= 0 || buffer == nullptr) return 0;
  auto it = file_.texts.find(id);
  if (it == file_.texts.end()) {
    buffer[0] = '\0';
    return 0;
  }
  // Keeps one byte for the closing zero: with size 4, "Hello" becomes "Hel" and 3 is returned.
  const std::size_t count = std::min(it->second.size(), static_cast<std::size_t>(size - 1));
  std::memcpy(buffer, it->second.data(), count);
  buffer[count] = '\0';
  return static_cast<int>(count);
}

const std::string& LastLoadError() { return LastError(); }

}  // namespace win
