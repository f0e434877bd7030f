#include "mdb_files.h"

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "mkmdb/mkmdb.h"

namespace mdb_files {
namespace {

std::string Quoted(const std::string& text) {
  std::string out = "\"";
  for (char c : text) {
    if (c == '"') out += '"';
    out += c;
  }
  return out + '"';
}

}  // namespace

TempFolder::TempFolder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "ado-test-XXXXXX").string();
  if (!::mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
  path_ = pattern;
}

TempFolder::~TempFolder() {
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

void WriteProject(const std::filesystem::path& file, const std::string& project_name, const std::string& password) {
  std::string description;
  if (!password.empty()) description += "password " + Quoted(password) + "\n";
  description += "include \"project-schema.desc\"\n";
  description += "row MainProject " + Quoted(project_name) + " 1033 DEFAULT\n";
  description += "row Languages 1033 English 1 0 null\n";
  description += "row Languages 1031 Deutsch 2 3 null\n";
  mkmdb::WriteDatabase(description, file);
}

std::string ReadBytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteBytes(const std::filesystem::path& file, const std::string& bytes) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace mdb_files
