#pragma once
// Files the host finds beside its own folder, in the layout of the build tree and of an install.
#include <filesystem>

namespace host {

// `relative` under the parent of the folder holding the running program, when that file exists;
// else an empty path.
std::filesystem::path BesideOwnFolder(const std::filesystem::path& relative);

}  // namespace host
