#pragma once
#include <filesystem>
#include <string>

namespace test_support {

// The whole file; throws std::runtime_error when it cannot be read.
std::string ReadFileBytes(const std::filesystem::path& file);
// Replaces the file with `bytes`; throws std::runtime_error when it cannot be written.
void WriteFileBytes(const std::filesystem::path& file, const std::string& bytes);

}  // namespace test_support
