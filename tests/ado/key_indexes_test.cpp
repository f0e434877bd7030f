// The copy's index on a key column is unique exactly where the column's values are: the planner
// relies on that to drop sorts, so a repeat must be found, and a column without one kept unique.
#include <gtest/gtest.h>

#include <string>

#include "ado/ado.h"
#include "connect_string.h"
#include "mdb_files.h"
#include "mkmdb/mkmdb.h"

namespace {

// The statement that created the index on `Keys.column`.
std::string IndexOf(const std::string& rows, const std::string& column) {
  const mdb_files::TempFolder folder;
  const auto file = folder.path() / "keys.mdb";
  mkmdb::WriteDatabase("table Keys\n  column FileID text\n  column AnalysisID long\n" + rows, file);
  ado::Connection connection;
  connection.Open(service::BuildAdoConnectString(file.string(), ""));
  ado::Recordset rs;
  rs.Open("select sql from sqlite_master where type = 'index' and name = 'ix_Keys_" + column + "'", connection);
  return rs.IsEof() ? "(none)" : common::ToText(rs.Fields("sql").Value());
}

struct Case {
  const char* name;
  const char* rows;
  const char* column;
  bool unique;
};

TEST(KeyIndexes, UniqueExactlyWhereNoValueRepeats) {
  const Case cases[] = {
      {"distinct whole numbers", "row Keys F1 1\nrow Keys F2 2\nrow Keys F3 3\n", "AnalysisID", true},
      {"a whole number twice", "row Keys F1 7\nrow Keys F2 3\nrow Keys F3 7\n", "AnalysisID", false},
      {"Nulls do not repeat a value", "row Keys F1 null\nrow Keys F2 null\nrow Keys F3 4\n", "AnalysisID", true},
      {"distinct texts", "row Keys F0000001 1\nrow Keys F0000002 2\nrow Keys \"Fichier été\" 3\n", "FileID", true},
      {"a text twice", "row Keys F0000002 1\nrow Keys F0000001 2\nrow Keys F0000002 3\n", "FileID", false},
      {"texts equal but for letter case", "row Keys f0000001 1\nrow Keys F0000001 2\n", "FileID", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string sql = IndexOf(c.rows, c.column);
    EXPECT_EQ(sql.rfind(c.unique ? "CREATE UNIQUE INDEX" : "CREATE INDEX", 0), 0u) << sql;
  }
}

}  // namespace
