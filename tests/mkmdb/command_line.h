#pragma once
// Running the mdbtools commands (and mkmdb) and reading their CSV output.
#include <string>
#include <vector>

namespace mkmdb_test {

struct CommandResult {
  int exit_code;
  std::string out;  // standard output
  std::string err;  // standard error
};

// Runs `argv` (no shell), capturing both outputs.
CommandResult RunCommand(const std::vector<std::string>& argv);

struct CsvCell {
  std::string text;
  bool quoted;
};

// Comma-separated lines with double-quoted cells (quotes inside doubled), as mdb-export writes.
std::vector<std::vector<CsvCell>> ParseCsv(const std::string& text);

}  // namespace mkmdb_test
