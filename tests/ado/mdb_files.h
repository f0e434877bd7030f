#pragma once
// Small project databases written with mkmdb into a temporary folder, for the file-level tests.
#include <filesystem>
#include <string>

#include "file_bytes.h"
#include "scratch_folder.h"

namespace mdb_files {

using TempFolder = test_support::ScratchFolder;

// A project database whose one MainProject row is named `project_name`; `password` empty: none.
void WriteProject(const std::filesystem::path& file, const std::string& project_name, const std::string& password = "");

using test_support::ReadFileBytes;
using test_support::WriteFileBytes;

}  // namespace mdb_files
