#pragma once
// Shared by the mkmdb tests: a scratch folder per test and small file helpers.
#include <filesystem>
#include <string>

#include "file_bytes.h"
#include "scratch_folder.h"

namespace mkmdb_test {

using ScratchDir = test_support::ScratchFolder;

// `text` as a quoted description value (a double quote inside written twice).
std::string DescriptionQuoted(const std::string& text);

using test_support::ReadFileBytes;
using test_support::WriteFileBytes;
// The built mkmdb command (from KDL_BINARY_DIR, set by ctest).
std::string MkmdbCommand();

}  // namespace mkmdb_test
