/*
 * Tells which folder the component was loaded from by asking the dynamic linker which module holds
 * its code, unless an override names a folder. The override is shared by the process under a
 * mutex, while the help file path is kept per thread.
 */
#include "win/component.h"

#include <dlfcn.h>

#include <mutex>
#include <stdexcept>
#include <string>

namespace win {
namespace {

std::mutex folder_mutex;
std::optional<std::filesystem::path> folder_override;

std::filesystem::path& HelpFile() {
  thread_local std::filesystem::path help_file;
  return help_file;
}

std::filesystem::path ModulePath() {
  Dl_info info{};
  // The function's own address serves as the probe. canonical makes the path absolute and resolves
  // symbolic links; when it fails, the running program's path is used instead.
  if (dladdr(reinterpret_cast<void*>(&ComponentFolder), &info) != 0 && info.dli_fname != nullptr &&
      *info.dli_fname != '\0') {
    std::error_code ec;
    std::filesystem::path path = std::filesystem::canonical(info.dli_fname, ec);
    if (!ec) return path;
  }
  // The main program reports no usable name when it was started through a relative path.
  std::error_code ec;
  std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec) throw std::runtime_error("the folder of the component cannot be found");
  return self;
}

}  // namespace

std::filesystem::path ComponentFolder() {
  {
    std::lock_guard lock(folder_mutex);
    if (folder_override) return *folder_override;
  }
  return ModulePath().parent_path();
}

void SetComponentFolderForTesting(std::optional<std::filesystem::path> folder) {
  std::lock_guard lock(folder_mutex);
  folder_override = std::move(folder);
}

const std::filesystem::path& ComponentHelpFile() { return HelpFile(); }

void SetComponentHelpFile(std::filesystem::path path) { HelpFile() = std::move(path); }

}  // namespace win
