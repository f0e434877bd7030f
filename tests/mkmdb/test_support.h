#pragma once
// Shared by the mkmdb tests: a scratch folder per test and small file helpers.
#include <filesystem>
#include <string>

namespace mkmdb_test {

// A fresh empty folder, removed when the object goes.
class ScratchDir {
 public:
  ScratchDir();
  ~ScratchDir();
  ScratchDir(const ScratchDir&) = delete;
  ScratchDir& operator=(const ScratchDir&) = delete;
  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

 private:
  std::filesystem::path path_;
};

// `text` as a quoted description value (a double quote inside written twice).
std::string DescriptionQuoted(const std::string& text);

void WriteTextFile(const std::filesystem::path& file, const std::string& text);
std::string ReadBinaryFile(const std::filesystem::path& file);
// The built mkmdb command (from KDL_BINARY_DIR, set by ctest).
std::string MkmdbCommand();

}  // namespace mkmdb_test
