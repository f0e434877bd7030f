// Loading a database sorts its keys for the indexes; nothing of it may reach a temporary file on
// disk (a password-protected database would be there in the clear).
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <cstring>

#include "ado/ado.h"
#include "connect_string.h"
#include "large_project.h"
#include "scratch_folder.h"

namespace {

TEST(TemporaryFiles, LoadingALargeProjectWritesNone) {
  test_support::ScratchFolder folder;
  const std::filesystem::path watched = folder.path() / "temporary";
  std::filesystem::create_directory(watched);
  // Where SQLite puts the files of sorts too large for its cache; 150,000 file rows are.
  sqlite3_temp_directory = sqlite3_mprintf("%s", watched.c_str());
  const int watch = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
  ASSERT_GE(watch, 0);
  ASSERT_GE(inotify_add_watch(watch, watched.c_str(), IN_CREATE), 0);

  const std::filesystem::path mdb = folder.path() / "large.mdb";
  kdl_bench::WriteLargeProject({10, 100, 150}, mdb);
  ado::Connection connection;
  connection.Open(service::BuildAdoConnectString(mdb.string(), "bench"));
  ado::Recordset rs;
  rs.Open("select count(*) as Files from LangCompFile, File where LangCompFile.FileID = File.FileID", connection);
  EXPECT_EQ(common::ToText(rs.Fields("Files").Value()), "150000");

  char events[4096];
  const ssize_t n = read(watch, events, sizeof events);
  EXPECT_LT(n, 0) << "a file was created in " << watched;
  close(watch);
  sqlite3_free(sqlite3_temp_directory);
  sqlite3_temp_directory = nullptr;
}

}  // namespace
