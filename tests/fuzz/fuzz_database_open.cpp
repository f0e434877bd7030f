// The database open path on any bytes: the file is written where a host's DBPath would name it,
// opened with the Jet provider's connection string and, when it opens, read through the
// statements that touch every table. Any failure must be an ado::Error; a crash, a sanitizer
// report or a hang is a finding.
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "ado/ado.h"

namespace {

// A folder of the run's own, removed when the run ends.
const std::filesystem::path& Folder() {
  static const struct TemporaryFolder {
    TemporaryFolder() {
      std::string pattern = (std::filesystem::temp_directory_path() / "kdl-fuzz-db-XXXXXX").string();
      if (!::mkdtemp(pattern.data())) std::abort();
      path = pattern;
    }
    ~TemporaryFolder() {
      std::error_code ignored;
      std::filesystem::remove_all(path, ignored);
    }
    std::filesystem::path path;
  } folder;
  return folder.path;
}

constexpr const char* kStatements[] = {
    "select * from MainProject",  "select * from Languages", "select * from Component",
    "select * from File",         "select * from LangComp",  "select * from LangCompFile",
    "select * from AnalysisData", "select * from VantorSettings",
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // A new name each time: an open keeps a loaded copy per path, which must not answer for the next input.
  static std::uint64_t count = 0;
  const std::filesystem::path file = Folder() / ("input" + std::to_string(count++ % 64) + ".mdb");
  std::filesystem::remove(file);
  std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  try {
    ado::Connection connection;
    connection.Open("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=" + file.string() + ";Jet OLEDB:Database Password=");
    for (const char* sql : kStatements) {
      try {
        ado::Recordset rows;
        rows.Open(sql, connection);
        for (int n = 0; !rows.IsEof() && n < 1000; ++n) {
          for (std::size_t i = 0; i < rows.FieldCount(); ++i) (void)common::ToText(rows.Fields(i).Value());
          rows.MoveNext();
        }
      } catch (const ado::Error&) {
        // a table the damaged file lacks, or a row that changed
      }
    }
  } catch (const ado::Error&) {
  }
  return 0;
}
