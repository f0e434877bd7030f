/*
 * Searches the folders of PATH in order with access(); an unset PATH counts as an empty list.
 */
#include "find_program.h"

#include <unistd.h>

#include <cstdlib>
#include <sstream>

namespace test_support {

std::filesystem::path FindOnPath(const std::string& program) {
  const char* path = std::getenv("PATH");
  std::istringstream folders(path != nullptr ? path : "");
  for (std::string folder; std::getline(folders, folder, ':');) {
    const std::filesystem::path candidate = std::filesystem::path(folder) / program;
    // An empty PATH entry is skipped, not read as the current folder.
    if (!folder.empty() && access(candidate.c_str(), X_OK) == 0) return candidate;
  }
  return {};
}

}  // namespace test_support
