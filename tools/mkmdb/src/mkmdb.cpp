/*
 * Joins a description reader to a database writer for the length of one call: the reader parses
 * and the writer, as its sink, receives tables and rows on the way. The writer is declared first
 * because the reader keeps a reference to it and must be destroyed before it.
 */
#include "mkmdb/mkmdb.h"

#include <chrono>

#include "database_writer.h"
#include "description_reader.h"

namespace mkmdb {
namespace {

// Now as an automation date: days since 1899-12-30, the time of day as the fraction.
double NowAsAutomationDate() {
  // The days from 1899-12-30 to 1970-01-01. Noon on 1970-01-02 thus gives 25570.5, in UTC with no
  // local offset.
  constexpr double kUnixEpochAsAutomationDate = 25569.0;
  const auto now = std::chrono::system_clock::now().time_since_epoch();
  return kUnixEpochAsAutomationDate + std::chrono::duration<double>(now).count() / 86400.0;
}

}  // namespace

DescriptionError::DescriptionError(int line, const std::string& what) : std::runtime_error(what), line_(line) {}

std::filesystem::path SchemaDirectory() { return MKMDB_SCHEMA_DIR; }

void WriteDatabase(std::string_view description, const std::filesystem::path& output) {
  DatabaseWriter writer(output, NowAsAutomationDate());
  DescriptionReader reader(writer, {SchemaDirectory()});
  // Text has no folder of its own, so its includes start from the current directory.
  reader.ReadText(description, "description", std::filesystem::current_path());
}

void WriteDatabaseFromFile(const std::filesystem::path& description, const std::filesystem::path& output,
                           std::vector<std::filesystem::path>& files_read) {
  DatabaseWriter writer(output, NowAsAutomationDate());
  DescriptionReader reader(writer, {SchemaDirectory()});
  reader.ReadFile(description);
  // Reached only on success: if reading throws, the caller's list is unchanged.
  files_read = reader.files_read();
}

void WriteDatabaseFromFile(const std::filesystem::path& description, const std::filesystem::path& output) {
  std::vector<std::filesystem::path> files_read;
  WriteDatabaseFromFile(description, output, files_read);
}

}  // namespace mkmdb
