#pragma once
// Writes a Jet 4 database (".mdb", Access 2000 format) from a readable text description.
// The description format is documented in tools/mkmdb/FORMAT.md.
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace mkmdb {

// A fault in a description: its line (1-based) and what is wrong there.
class DescriptionError : public std::runtime_error {
 public:
  DescriptionError(int line, const std::string& what);
  int line() const { return line_; }

 private:
  int line_;
};

// Parses the description and writes the database file. On any error nothing is left at
// `output` (the file is written under a temporary name and renamed when complete).
void WriteDatabase(std::string_view description, const std::filesystem::path& output);
void WriteDatabaseFromFile(const std::filesystem::path& description, const std::filesystem::path& output);
// The same, and `files_read` receives the description and every file it includes (for build
// dependency tracking).
void WriteDatabaseFromFile(const std::filesystem::path& description, const std::filesystem::path& output,
                           std::vector<std::filesystem::path>& files_read);

// Where `include` looks after the including file's folder: the shared schema descriptions.
std::filesystem::path SchemaDirectory();

}  // namespace mkmdb
