#pragma once
// Small project databases written with mkmdb into a temporary folder, for the file-level tests.
#include <filesystem>
#include <string>

namespace mdb_files {

class TempFolder {
 public:
  TempFolder();
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

// A project database whose one MainProject row is named `project_name`; `password` empty: none.
void WriteProject(const std::filesystem::path& file, const std::string& project_name, const std::string& password = "");

std::string ReadBytes(const std::filesystem::path& file);
void WriteBytes(const std::filesystem::path& file, const std::string& bytes);

}  // namespace mdb_files
