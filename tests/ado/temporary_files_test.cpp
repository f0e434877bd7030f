// Loading a database sorts its keys for the indexes, and statements sort their rows; nothing of
// it may reach a temporary file on disk (a password-protected database would be there in the
// clear).
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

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

// The contents of the files this process holds open without a name.
std::vector<std::string> UnnamedFilesHeld() {
  std::vector<std::string> contents;
  for (const auto& fd : std::filesystem::directory_iterator("/proc/self/fd")) {
    std::error_code error;
    const std::string target = std::filesystem::read_symlink(fd.path(), error).string();
    if (error || target.find("(deleted)") == std::string::npos) continue;
    std::ifstream in(fd.path(), std::ios::binary);
    contents.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  return contents;
}

// More unnamed files are held than the `held_before` there were, none of them holds `plain`, and
// together they hold at least `bytes`.
void ExpectNoneHolds(const std::string& plain, std::size_t held_before, std::size_t bytes) {
  const std::vector<std::string> held = UnnamedFilesHeld();
  ASSERT_GT(held.size(), held_before);
  std::size_t total = 0;
  for (const std::string& content : held) {
    total += content.size();
    EXPECT_EQ(content.find(plain), std::string::npos);
  }
  EXPECT_GE(total, bytes);
}

// A large table's numbers are kept on disk while the database is open, sealed: the run of the
// analysis numbers 1000 to 1007, as a column or an index would hold them in memory, is nowhere in
// the files.
TEST(TemporaryFiles, ALargeTableOnDiskHoldsNothingInTheClear) {
  test_support::ScratchFolder folder;
  const std::filesystem::path mdb = folder.path() / "large.mdb";
  WriteManyFiles(mdb);
  const std::size_t held_before = UnnamedFilesHeld().size();
  ado::Connection connection;
  connection.Open(service::BuildAdoConnectString(mdb.string(), ""));
  ado::Recordset rs;
  rs.Open("select LangID, FileID from LangCompFile where AnalysisID = 15001", connection);
  EXPECT_EQ(common::ToText(rs.Fields("FileID").Value()), "F0000000");
  EXPECT_EQ(common::ToText(rs.Fields("LangID").Value()), "1031");

  std::string plain;
  for (std::uint32_t n = 1000; n < 1008; ++n) {
    const std::uint32_t code = n + 1;  // as the numbers are kept: one above
    plain.append(reinterpret_cast<const char*>(&code), sizeof code);
  }
  ExpectNoneHolds(plain, held_before, std::size_t{150000} * 4);  // the analysis numbers alone take this much
}

// Files of a component with long names, in a table small enough to be copied.
void WriteFileNames(const std::filesystem::path& mdb) {
  std::string description = "table File\n  column FileID text\n  column ComponentID text\n  column Name text\n";
  for (int file = 0; file < 400; ++file) {
    description += "row File F" + std::to_string(1000 + file) + " C" + std::to_string(file / 40) +
                   " \"Lieferantenverträge, Anhang " + std::to_string(file) + ".docx\"\n";
  }
  mkmdb::WriteDatabase(description, mdb);
}

std::string NameOfFile1007(const std::filesystem::path& mdb) {
  ado::Connection connection;
  connection.Open(service::BuildAdoConnectString(mdb.string(), ""));
  ado::Recordset rs;
  rs.Open("select Name from File where FileID = 'F1007'", connection);
  return common::ToText(rs.Fields("Name").Value());
}

// The copy of the smaller tables is on disk too once loaded, its pages sealed: the names of the
// files, as SQLite stores them, are nowhere in the files.
TEST(TemporaryFiles, TheCopyOnDiskHoldsNothingInTheClear) {
  test_support::ScratchFolder folder;
  const std::filesystem::path mdb = folder.path() / "files.mdb";
  WriteFileNames(mdb);
  const std::size_t held_before = UnnamedFilesHeld().size();
  ado::Connection connection;
  connection.Open(service::BuildAdoConnectString(mdb.string(), ""));
  ado::Recordset rs;
  rs.Open("select Name from File where FileID = 'F1007'", connection);
  EXPECT_EQ(common::ToText(rs.Fields("Name").Value()), "Lieferantenverträge, Anhang 7.docx");

  ExpectNoneHolds("Lieferantenverträge", held_before, std::size_t{400} * 30);  // the names alone take this much
}

// Where no temporary file can be made, the copy stays in memory and answers as before.
TEST(TemporaryFiles, WithoutATemporaryFolderTheCopyStaysInMemory) {
  test_support::ScratchFolder folder;
  const std::filesystem::path mdb = folder.path() / "files.mdb";
  WriteFileNames(mdb);
  const char* const previous = std::getenv("TMPDIR");
  const std::string kept = previous ? previous : "";
  ASSERT_EQ(setenv("TMPDIR", "/nonexistent/temporary", 1), 0);
  std::string name;
  EXPECT_NO_THROW(name = NameOfFile1007(mdb));
  if (previous) {
    setenv("TMPDIR", kept.c_str(), 1);
  } else {
    unsetenv("TMPDIR");
  }
  EXPECT_EQ(name, "Lieferantenverträge, Anhang 7.docx");
}

}  // namespace
