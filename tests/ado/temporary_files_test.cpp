// Loading a database sorts its keys for the indexes, and statements sort their rows; nothing of
// it may reach a temporary file on disk (a password-protected database would be there in the
// clear).
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "ado/ado.h"
#include "connect_string.h"
#include "mkmdb/mkmdb.h"
#include "scratch_folder.h"

namespace {

// Files of a project in many languages, keyed by text: 150,000 rows, more than SQLite sorts within
// its cache, whether for an index or for a statement's ORDER BY.
void WriteManyFiles(const std::filesystem::path& mdb) {
  std::string description =
      "table LangCompFile\n  column LangID long\n  column FileID text\n  column AnalysisID long\n";
  char row[96];
  for (int language = 0; language < 10; ++language) {
    for (int file = 0; file < 15000; ++file) {
      std::snprintf(row, sizeof row, "row LangCompFile %d F%07d %d\n", 1030 + language, file,
                    language * 15000 + file + 1);
      description += row;
    }
  }
  mkmdb::WriteDatabase(description, mdb);
}

TEST(TemporaryFiles, LoadingALargeTableWritesNone) {
  test_support::ScratchFolder folder;
  const std::filesystem::path watched = folder.path() / "temporary";
  std::filesystem::create_directory(watched);
  // Where SQLite would put the files of sorts too large for its cache.
  sqlite3_temp_directory = sqlite3_mprintf("%s", watched.c_str());
  const int watch = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
  ASSERT_GE(watch, 0);
  ASSERT_GE(inotify_add_watch(watch, watched.c_str(), IN_CREATE), 0);

  const std::filesystem::path mdb = folder.path() / "large.mdb";
  WriteManyFiles(mdb);
  ado::Connection connection;
  connection.Open(service::BuildAdoConnectString(mdb.string(), ""));
  ado::Recordset rs;
  rs.Open("select count(*) as Files from LangCompFile where FileID >= 'f0000000'", connection);
  EXPECT_EQ(common::ToText(rs.Fields("Files").Value()), "150000");
  rs.Close();
  rs.Open("select FileID, LangID, AnalysisID from LangCompFile order by FileID desc, LangID", connection);
  EXPECT_EQ(common::ToText(rs.Fields("AnalysisID").Value()), "15000");  // F0014999 of the first language

  char events[4096];
  const ssize_t n = read(watch, events, sizeof events);
  EXPECT_LT(n, 0) << "a file was created in " << watched;
  close(watch);
  sqlite3_free(sqlite3_temp_directory);
  sqlite3_temp_directory = nullptr;
}

}  // namespace
