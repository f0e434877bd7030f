/*
 * Finds a file relative to the running program: for /opt/x/bin/tool, "share/a" is looked up as
 * /opt/x/share/a.
 */
#include "install_layout.h"

namespace host {

std::filesystem::path BesideOwnFolder(const std::filesystem::path& relative) {
  std::error_code error;
  const auto self = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error) return {};
  auto candidate = self.parent_path().parent_path() / relative;
  return std::filesystem::exists(candidate, error) ? candidate : std::filesystem::path();
}

}  // namespace host
