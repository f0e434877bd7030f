/*
 * Turns a project name and an optional password into an mkmdb description, one line per row, and
 * has mkmdb write the database from it.
 */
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
    // A quote inside the text is doubled: a"b becomes "a""b".
    if (c == '"') out += '"';
    out += c;
  }
  return out + '"';
}

}  // namespace

void WriteProject(const std::filesystem::path& file, const std::string& project_name, const std::string& password) {
  std::string description;
  // An empty password adds no password line at all.
  if (!password.empty()) description += "password " + Quoted(password) + "\n";
  description += "include \"project-schema.desc\"\n";
  description += "row MainProject " + Quoted(project_name) + " 1033 DEFAULT\n";
  description += "row Languages 1033 English 1 0 null\n";
  description += "row Languages 1031 Deutsch 2 3 null\n";
  mkmdb::WriteDatabase(description, file);
}

}  // namespace mdb_files
