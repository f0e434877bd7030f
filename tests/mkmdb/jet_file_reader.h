#pragma once
// Reads a Jet file back with libmdb (mdbtools), independently of the writer under test.
#include <filesystem>
#include <string>
#include <vector>

#include "common/value.h"

namespace mkmdb_test {

struct ReadColumn {
  std::string name;
  int type;  // Jet type code
  int size;  // as the definition stores it (Text: bytes)
};

struct ReadTable {
  std::vector<ReadColumn> columns;
  unsigned row_count_in_definition = 0;
  // Null, integers as int64, doubles, Yes/No as bool, text and memo as UTF-8.
  std::vector<std::vector<common::Value>> rows;
  // The bytes each field takes in its row (for Text: the stored encoding).
  std::vector<std::vector<std::string>> stored;
};

// The user tables in catalogue order. Throws std::runtime_error when libmdb cannot open the file.
std::vector<std::string> ReadUserTableNames(const std::filesystem::path& mdb);
ReadTable ReadJetTable(const std::filesystem::path& mdb, const std::string& table);

}  // namespace mkmdb_test
