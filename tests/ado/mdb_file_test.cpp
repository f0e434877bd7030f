// Opening real database files: passwords, paths, broken files, change detection, read-only use.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <chrono>
#include <cstdio>
#include <map>
#include <future>
#include <thread>

#include "ado/ado.h"
#include "connect_string.h"
#include "mdb_files.h"
#include "mkmdb/mkmdb.h"

namespace {

namespace fs = std::filesystem;
using mdb_files::ReadFileBytes;
using mdb_files::TempFolder;
using mdb_files::WriteFileBytes;
using mdb_files::WriteProject;

std::string ConnectString(const fs::path& file, const std::string& password = "") {
  return service::BuildAdoConnectString(file.string(), password);
}

std::string ProjectName(const std::string& connect_string) {
  ado::Connection connection;
  connection.Open(connect_string);
  ado::Recordset rs;
  rs.Open("select PrjName from MainProject", connection);
  std::string name = common::ToText(rs.Fields("prjname").Value());
  rs.Close();
  connection.Close();
  return name;
}

std::string OpenError(const std::string& connect_string) {
  try {
    ado::Connection connection;
    connection.Open(connect_string);
    return "(opened)";
  } catch (const ado::Error& e) {
    return e.what();
  }
}

struct PasswordCase {
  const char* stored;
  const char* given;
  bool opens;
};

class DatabasePassword : public testing::TestWithParam<PasswordCase> {};

// Jet compares the password exactly; a database without a password ignores the one given.
TEST_P(DatabasePassword, OpensOnlyWithThePasswordStoredInTheFile) {
  const TempFolder folder;
  const fs::path file = folder.path() / "prj.mdb";
  WriteProject(file, "P", GetParam().stored);
  const std::string cs = ConnectString(file, GetParam().given);
  if (GetParam().opens) {
    EXPECT_EQ(ProjectName(cs), "P");
  } else {
    EXPECT_EQ(OpenError(cs), "Not a valid password.");
  }
}

INSTANTIATE_TEST_SUITE_P(Files, DatabasePassword,
                         testing::Values(PasswordCase{"", "", true}, PasswordCase{"", "anything", true},
                                         PasswordCase{"s3cret", "s3cret", true}, PasswordCase{"s3cret", "", false},
                                         PasswordCase{"s3cret", "S3CRET", false},
                                         PasswordCase{"s3cret", "s3cret ", false},
                                         PasswordCase{"s3cret", "s3cre", false},
                                         PasswordCase{"pässwörd", "pässwörd", true},
                                         PasswordCase{"pässwörd", "passwörd", false},
                                         PasswordCase{"twentycharacters0123", "twentycharacters0123", true},
                                         PasswordCase{" ;'\"x", " ;'\"x", true},
                                         PasswordCase{" ;'\"x", ";'\"x", false}));

// Paths and passwords with ';', quotes and leading blanks reach the right file with the right
// password; a neighbour whose name differs only in those characters must not be opened instead.
TEST(DatabasePath, SpecialCharactersOpenTheRightFile) {
  const TempFolder folder;
  const fs::path dir = folder.path() / "a;b 'c' \"d\"";
  fs::create_directories(dir);
  const fs::path special = dir / "  prj;1 'x'.mdb";
  const fs::path plain = dir / "prj;1 'x'.mdb";
  WriteProject(special, "special", "  p;w'd\"");
  WriteProject(plain, "plain", "p;w'd\"");
  EXPECT_EQ(ProjectName(ConnectString(special, "  p;w'd\"")), "special");
  EXPECT_EQ(ProjectName(ConnectString(plain, "p;w'd\"")), "plain");
  EXPECT_EQ(OpenError(ConnectString(special, "p;w'd\"")), "Not a valid password.");

  // A relative path with leading blanks, as given.
  const fs::path previous = fs::current_path();
  fs::current_path(dir);
  EXPECT_EQ(ProjectName(ConnectString("  prj;1 'x'.mdb", "  p;w'd\"")), "special");
  fs::current_path(previous);
}

TEST(DatabaseFile, FailuresNameTheFile) {
  const TempFolder folder;
  const fs::path missing = folder.path() / "missing.mdb";
  const fs::path text = folder.path() / "notes.mdb";
  WriteFileBytes(text, std::string(8192, 'x'));
  const fs::path empty = folder.path() / "empty.mdb";
  WriteFileBytes(empty, "");

  EXPECT_EQ(OpenError(ConnectString(missing)), "Could not find file '" + missing.string() + "'.");
  EXPECT_EQ(OpenError(ConnectString(folder.path() / "no-folder" / "x.mdb")),
            "Could not find file '" + (folder.path() / "no-folder" / "x.mdb").string() + "'.");
  EXPECT_EQ(OpenError(ConnectString(text)), "Unrecognized database format '" + text.string() + "'.");
  EXPECT_EQ(OpenError(ConnectString(empty)), "Unrecognized database format '" + empty.string() + "'.");
  EXPECT_NE(OpenError(ConnectString(folder.path())).find("Cannot open the file '" + folder.path().string() + "'"),
            std::string::npos);
  EXPECT_EQ(OpenError("Provider=Microsoft.ACE.OLEDB.12.0;Data Source=" + missing.string()),
            "Provider cannot be found. It may not be properly installed.");
  EXPECT_EQ(OpenError("Data Source=" + missing.string()), "Provider cannot be found. It may not be properly installed.");
  EXPECT_EQ(OpenError("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=\"" + missing.string()),
            "Format of the initialization string is not valid: expected key=value pairs separated by semicolons.");
}

// Opening waits for nothing: a FIFO (or a device) in the database's place is refused at once. A
// hanging open fails the test, and a writer then releases the waiting thread.
TEST(DatabaseFile, AnythingButARegularFileIsRefusedWithoutWaiting) {
  const TempFolder folder;
  const fs::path fifo = folder.path() / "project.mdb";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  auto opened = std::async(std::launch::async, [&] { return OpenError(ConnectString(fifo)); });
  if (opened.wait_for(std::chrono::seconds(20)) == std::future_status::timeout) {
    ADD_FAILURE() << "the open waits on the FIFO";
    const int writer = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK);
    opened.wait();
    if (writer >= 0) ::close(writer);
  } else {
    EXPECT_EQ(opened.get(), "Cannot open the file '" + fifo.string() + "': not a regular file.");
  }
  EXPECT_EQ(OpenError(ConnectString("/dev/null")), "Cannot open the file '/dev/null': not a regular file.");
}

// A file cut short anywhere fails cleanly: nothing of it is loaded, nothing crashes.
class TruncatedDatabase : public testing::TestWithParam<double> {};

TEST_P(TruncatedDatabase, IsRefusedAsUnrecognized) {
  const TempFolder folder;
  const fs::path file = folder.path() / "prj.mdb";
  WriteProject(file, "P", "pw");
  const std::string bytes = ReadFileBytes(file);
  const auto cut = static_cast<std::size_t>(static_cast<double>(bytes.size()) * GetParam());
  WriteFileBytes(file, bytes.substr(0, cut));
  EXPECT_EQ(OpenError(ConnectString(file, "pw")), "Unrecognized database format '" + file.string() + "'.")
      << cut << " of " << bytes.size() << " bytes";
}

INSTANTIATE_TEST_SUITE_P(Files, TruncatedDatabase, testing::Values(0.001, 0.2, 0.25, 0.5, 0.6, 0.75, 0.9, 0.99));

// Whole pages cut off the end: the page count still looks right, the tables do not.
class DatabaseMissingPages : public testing::TestWithParam<int> {};

TEST_P(DatabaseMissingPages, IsRefusedAsUnrecognized) {
  const TempFolder folder;
  const fs::path file = folder.path() / "prj.mdb";
  WriteProject(file, "P");
  const std::string bytes = ReadFileBytes(file);
  const std::size_t pages = bytes.size() / 4096;
  ASSERT_GT(pages, static_cast<std::size_t>(GetParam()));
  WriteFileBytes(file, bytes.substr(0, (pages - static_cast<std::size_t>(GetParam())) * 4096));
  EXPECT_EQ(OpenError(ConnectString(file)), "Unrecognized database format '" + file.string() + "'.");
}

INSTANTIATE_TEST_SUITE_P(Files, DatabaseMissingPages, testing::Values(1, 2, 3, 5));

// Damage that the header does not show: libmdb follows it blindly (a cleared page of usage maps
// made it crash); each must fail as an unrecognized format.
struct DamageCase {
  const char* name;
  void (*damage)(std::string& bytes);
};

void PrintTo(const DamageCase& c, std::ostream* os) { *os << c.name; }

constexpr std::size_t kPage = 4096;

class DamagedDatabase : public testing::TestWithParam<DamageCase> {};

TEST_P(DamagedDatabase, IsRefusedAsUnrecognized) {
  const TempFolder folder;
  const fs::path file = folder.path() / "prj.mdb";
  WriteProject(file, "P");
  std::string bytes = ReadFileBytes(file);
  GetParam().damage(bytes);
  WriteFileBytes(file, bytes);
  EXPECT_EQ(OpenError(ConnectString(file)), "Unrecognized database format '" + file.string() + "'.");
}

INSTANTIATE_TEST_SUITE_P(
    Files, DamagedDatabase,
    testing::Values(
        DamageCase{"UsageMapsCleared", [](std::string& b) { b.replace(1 * kPage, kPage, kPage, '\0'); }},
        DamageCase{"CatalogDefinitionCleared", [](std::string& b) { b.replace(2 * kPage, kPage, kPage, '\0'); }},
        DamageCase{"CatalogDefinitionScrambled",
                   [](std::string& b) {
                     for (std::size_t i = 2 * kPage + 8; i < 3 * kPage; i += 7) b[i] = static_cast<char>(i * 31);
                   }},
        DamageCase{"LastPageCleared", [](std::string& b) { b.replace(b.size() - kPage, kPage, kPage, '\0'); }},
        DamageCase{"LastPageReplacedByTheFirstDefinition",
                   [](std::string& b) { b.replace(b.size() - kPage, kPage, b.substr(3 * kPage, kPage)); }}),
    [](const auto& info) { return std::string(info.param.name); });

// A project with components, for damage to the definitions of two tables that have rows.
void WriteProjectWithComponents(const fs::path& file) {
  mkmdb::WriteDatabase(R"desc(include "project-schema.desc"
row MainProject "Handbuch und Oberfläche 2024" 1031 DEFAULT
row Languages 1031 Deutsch 1 0 null
row Languages 1033 "English (United States)" 2 3 "TM-EN"
row Languages 1036 "Français (France)" 3 5 null
row Languages 1041 日本語 4 0 null
row Component C1 "Lokalisierung der Benutzeroberfläche"
row Component C2 "Online-Hilfe und Handbücher, zweite Ausgabe"
)desc",
                       file);
}

// The 25-byte definitions of the columns of the table that has column `column`, by name.
std::map<std::string, std::size_t> ColumnDefinitions(const std::string& bytes, const std::string& column) {
  const auto u16 = [&](std::size_t at) {
    return static_cast<std::size_t>(static_cast<unsigned char>(bytes[at]) | static_cast<unsigned char>(bytes[at + 1]) << 8);
  };
  for (std::size_t page = 2; (page + 1) * kPage <= bytes.size(); ++page) {
    const std::size_t p = page * kPage;
    if (bytes[p] != 0x02) continue;
    const std::size_t columns = u16(p + 45);
    const std::size_t first = p + 63 + 12 * (u16(p + 51) | u16(p + 53) << 16);  // after the index entries
    std::map<std::string, std::size_t> found;
    std::size_t at = first + 25 * columns;
    for (std::size_t i = 0; i < columns && at + 2 <= p + kPage; ++i) {
      const std::size_t length = u16(at);
      std::string name;
      for (std::size_t k = 0; k < length; k += 2) name += bytes[at + 2 + k];
      found[name] = first + 25 * i;
      at += 2 + length;
    }
    if (found.count(column)) return found;
  }
  return {};
}

struct ColumnDamage {
  const char* name;
  const char* column;   // of the damaged table
  const char* damaged;  // the column whose definition changes
  std::size_t field;    // offset in its definition: 5 column number, 7 variable index, 21 fixed offset
  const char* copied;   // the column whose value of that field it takes, or null
  unsigned value;       // else this value
};

void PrintTo(const ColumnDamage& c, std::ostream* os) { *os << c.name; }

class DamagedColumnDefinition : public testing::TestWithParam<ColumnDamage> {};

// One byte of a column definition changed made libmdb read that column as Null (or as another
// column) in every row, and the report succeeded with the names blank.
TEST_P(DamagedColumnDefinition, IsRefusedAsUnrecognized) {
  const ColumnDamage& c = GetParam();
  const TempFolder folder;
  const fs::path file = folder.path() / "prj.mdb";
  WriteProjectWithComponents(file);
  std::string bytes = ReadFileBytes(file);
  const auto definitions = ColumnDefinitions(bytes, c.column);
  ASSERT_TRUE(definitions.count(c.damaged)) << c.damaged;
  const std::size_t at = definitions.at(c.damaged) + c.field;
  if (c.copied) {
    ASSERT_TRUE(definitions.count(c.copied)) << c.copied;
    bytes.replace(at, 2, bytes.substr(definitions.at(c.copied) + c.field, 2));
  } else {
    bytes[at] = static_cast<char>(c.value & 0xFF);
    bytes[at + 1] = static_cast<char>(c.value >> 8);
  }
  ASSERT_NE(bytes, ReadFileBytes(file)) << "the damage changes nothing";
  WriteFileBytes(file, bytes);
  EXPECT_EQ(OpenError(ConnectString(file)), "Unrecognized database format '" + file.string() + "'.");
}

INSTANTIATE_TEST_SUITE_P(
    Files, DamagedColumnDefinition,
    testing::Values(
        ColumnDamage{"VariableIndexOutOfRange", "LangName", "LangName", 7, nullptr, 0x40},
        ColumnDamage{"VariableIndexOfAnotherColumn", "LangName", "LangName", 7, "VantorSettingsID", 0},
        ColumnDamage{"ColumnNumberOutOfRange", "ComponentName", "ComponentName", 5, nullptr, 0x41},
        ColumnDamage{"ColumnNumberOfAnotherColumn", "ComponentName", "ComponentName", 5, "ComponentID", 0},
        ColumnDamage{"FixedOffsetOutsideTheRow", "LangName", "status", 21, nullptr, 0x0FFE},
        ColumnDamage{"FixedOffsetOverAnotherColumn", "LangName", "AnalysisID", 21, "LangID", 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DamagedColumnDefinition, TheUndamagedProjectReadsWhole) {
  const TempFolder folder;
  const fs::path file = folder.path() / "prj.mdb";
  WriteProjectWithComponents(file);
  ado::Connection connection;
  connection.Open(ConnectString(file));
  ado::Recordset rs;
  rs.Open("select count(LangName) as names, count(*) as n from Languages", connection);
  EXPECT_EQ(common::ToText(rs.Fields("names").Value()), "4");
  EXPECT_EQ(common::ToText(rs.Fields("n").Value()), "4");
  rs.Close();
  rs.Open("select ComponentName from Component where ComponentID = 'C2'", connection);
  EXPECT_EQ(common::ToText(rs.Fields("ComponentName").Value()), "Online-Hilfe und Handbücher, zweite Ausgabe");
}

unsigned Get16(const std::string& b, std::size_t at) {
  return static_cast<unsigned char>(b[at]) | static_cast<unsigned>(static_cast<unsigned char>(b[at + 1])) << 8;
}
void Put16(std::string& b, std::size_t at, unsigned v) {
  b[at] = static_cast<char>(v & 0xFF);
  b[at + 1] = static_cast<char>(v >> 8 & 0xFF);
}

// Gives the last catalog row on its page an "LvProp" value: the 12 bytes of a long-value
// pointer, grown into the row's variable data (the row moves 12 bytes towards the page's free
// space).
void SetCatalogProperties(std::string& bytes, const std::string& pointer) {
  std::size_t page = 0;
  for (std::size_t p = 3; (p + 1) * kPage <= bytes.size() && !page; ++p) {
    if (bytes[p * kPage] == 0x01 && Get16(bytes, p * kPage + 4) == 2 && Get16(bytes, p * kPage + 6) == 0) page = p * kPage;
  }
  ASSERT_NE(page, 0u) << "no catalog data page";
  const auto definitions = ColumnDefinitions(bytes, "LvProp");
  ASSERT_TRUE(definitions.count("LvProp"));
  const unsigned column = Get16(bytes, definitions.at("LvProp") + 5);
  const unsigned index = Get16(bytes, definitions.at("LvProp") + 7);
  const unsigned rows = Get16(bytes, page + 12);
  const std::size_t entry = page + 14 + 2 * (rows - 1);
  const std::size_t start = Get16(bytes, entry) & 0x1FFF;
  const std::size_t end = (rows == 1 ? kPage : Get16(bytes, entry - 2) & 0x1FFF);  // one past the row
  std::string row = bytes.substr(page + start, end - start);
  const unsigned columns = Get16(row, 0);
  const std::size_t mask = (columns + 7) / 8;
  const unsigned variables = Get16(row, row.size() - mask - 2);
  ASSERT_EQ(index + 1, variables) << "LvProp is not the last variable column";
  const std::size_t eod_at = row.size() - mask - 4 - 2 * variables;  // the end of the variable data
  const unsigned eod = Get16(row, eod_at);
  row.insert(eod, pointer);
  Put16(row, eod_at + pointer.size(), eod + static_cast<unsigned>(pointer.size()));
  row[row.size() - mask + column / 8] = static_cast<char>(row[row.size() - mask + column / 8] | 1 << column % 8);
  ASSERT_GT(start, 14 + 2 * rows + pointer.size()) << "no room on the page";
  const std::size_t new_start = start - pointer.size();
  bytes.replace(page + new_start, row.size(), row);
  Put16(bytes, entry, static_cast<unsigned>(new_start));
  Put16(bytes, page + 2, Get16(bytes, page + 2) - static_cast<unsigned>(pointer.size()));
}

// libmdb reads the long-value properties of every catalog row as it lists the tables, before any
// check of its own: one that points past the file's end is refused instead of read.
TEST(DamagedDatabase, CatalogPropertiesOutsideTheFileAreRefused) {
  const TempFolder folder;
  const fs::path file = folder.path() / "prj.mdb";
  WriteProject(file, "P");
  std::string bytes = ReadFileBytes(file);
  const auto pages = static_cast<unsigned>(bytes.size() / kPage);
  std::string pointer(12, '\0');
  pointer[0] = 20;                         // 20 bytes,
  pointer[3] = 0x40;                       // on one long-value page,
  pointer[5] = static_cast<char>(pages + 3);  // three pages past the end, row 0
  SetCatalogProperties(bytes, pointer);
  WriteFileBytes(file, bytes);
  EXPECT_EQ(OpenError(ConnectString(file)), "Unrecognized database format '" + file.string() + "'.");
}

// What libmdb prints about a damaged file ("Invalid data location detected in mdb_crack_row")
// stays out of the host's standard error; the error of the open says it all.
TEST(DamagedDatabase, LibmdbWarningsDoNotReachStandardError) {
  const TempFolder folder;
  const fs::path file = folder.path() / "prj.mdb";
  WriteProject(file, "P");
  std::string bytes = ReadFileBytes(file);
  const std::size_t text = bytes.find("Deutsch");
  ASSERT_NE(text, std::string::npos);
  const std::size_t page = text / kPage * kPage;
  // The second row of the page claims to begin 4 bytes before the first row does.
  const std::size_t first_row = static_cast<unsigned char>(bytes[page + 14]) | static_cast<unsigned char>(bytes[page + 15]) << 8;
  const std::size_t start = first_row - 4;
  bytes[page + 16] = static_cast<char>(start & 0xFF);
  bytes[page + 17] = static_cast<char>(start >> 8);
  WriteFileBytes(file, bytes);

  const fs::path captured = folder.path() / "stderr.txt";
  std::fflush(stderr);
  const int saved = ::dup(2);
  const int capture = ::open(captured.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  ASSERT_GE(capture, 0);
  ::dup2(capture, 2);
  ::close(capture);
  const std::string error = OpenError(ConnectString(file));
  std::fflush(stderr);
  ::dup2(saved, 2);
  ::close(saved);
  EXPECT_EQ(error, "Unrecognized database format '" + file.string() + "'.");
  EXPECT_EQ(ReadFileBytes(captured), "");
}

TEST(DatabaseFile, ChangedFileIsLoadedAgain) {
  const TempFolder folder;
  const fs::path file = folder.path() / "prj.mdb";
  WriteProject(file, "first");
  ado::Connection before;
  before.Open(ConnectString(file));
  ado::Recordset old_rows;
  old_rows.Open("select PrjName from MainProject", before);

  // Replaced by a new file, as a writer that renames does it.
  WriteProject(file, "second");
  EXPECT_EQ(ProjectName(ConnectString(file)), "second");

  // Rewritten in place with the same size; the modification time tells it apart.
  const fs::path other = folder.path() / "other.mdb";
  WriteProject(other, "thirdx");
  WriteFileBytes(file, ReadFileBytes(other));
  struct timespec times[2] = {{0, UTIME_OMIT}, {1'000'000'000, 0}};
  ASSERT_EQ(::utimensat(AT_FDCWD, file.c_str(), times, 0), 0);
  EXPECT_EQ(ProjectName(ConnectString(file)), "thirdx");

  // What was open before keeps reading the copy it started with.
  EXPECT_EQ(common::ToText(old_rows.Fields("PrjName").Value()), "first");
  ado::Recordset again;
  again.Open("select PrjName from MainProject", before);
  EXPECT_EQ(common::ToText(again.Fields("PrjName").Value()), "first");
}

TEST(DatabaseFile, ReadingLeavesTheFileByteForByteUnchanged) {
  const TempFolder folder;
  const fs::path file = folder.path() / "prj.mdb";
  WriteProject(file, "P", "pw");
  const std::string bytes = ReadFileBytes(file);
  struct stat before;
  ASSERT_EQ(::stat(file.c_str(), &before), 0);

  ado::Connection connection;
  connection.Open(ConnectString(file, "pw"));
  for (const char* sql : {"select * from Languages where LangID in (1031)", "delete from Languages",
                          "update MainProject set PrjName = 'x'", "drop table Languages",
                          "create table T (x integer)", "insert into Languages (LangID) values (1)",
                          "pragma query_only = 0", "attach database 'other.db' as other"}) {
    ado::Recordset rs;
    try {
      rs.Open(sql, connection);
    } catch (const ado::Error&) {
    }
  }
  EXPECT_EQ(ProjectName(ConnectString(file, "pw")), "P");
  ado::Recordset rows;
  rows.Open("select count(*) as n from Languages", connection);
  EXPECT_EQ(common::ToText(rows.Fields("n").Value()), "2");
  rows.Close();
  connection.Close();

  struct stat after;
  ASSERT_EQ(::stat(file.c_str(), &after), 0);
  EXPECT_TRUE(ReadFileBytes(file) == bytes);
  EXPECT_EQ(after.st_mtim.tv_sec, before.st_mtim.tv_sec);
  EXPECT_EQ(after.st_mtim.tv_nsec, before.st_mtim.tv_nsec);
  EXPECT_FALSE(fs::exists(folder.path() / "other.db"));
}

TEST(DatabaseFile, EachThreadReadsItsOwnCopy) {
  const TempFolder folder;
  const fs::path file = folder.path() / "prj.mdb";
  WriteProject(file, "shared");
  std::vector<std::thread> threads;
  std::vector<int> correct(4, 0);
  for (int t = 0; t < 4; ++t) {
    threads.emplace_back([&, t] {
      for (int i = 0; i < 50; ++i) correct[static_cast<std::size_t>(t)] += ProjectName(ConnectString(file)) == "shared";
    });
  }
  for (auto& thread : threads) thread.join();
  EXPECT_EQ(correct, std::vector<int>(4, 50));
}

TEST(Recordset, OperationsFollowTheAdoRules) {
  const TempFolder folder;
  const fs::path file = folder.path() / "prj.mdb";
  WriteProject(file, "P");
  ado::Connection connection;
  EXPECT_FALSE(connection.IsOpen());
  connection.Open(ConnectString(file), "", "", -1);
  EXPECT_TRUE(connection.IsOpen());
  EXPECT_THROW(connection.Open(ConnectString(file)), ado::Error);

  ado::Recordset rs;
  EXPECT_THROW(rs.IsEof(), ado::Error);
  rs.Open("select LangID, LangName from Languages order by LangID", connection, 0, 1, 1);
  EXPECT_THROW(rs.Open("select 1", connection), ado::Error);
  EXPECT_EQ(rs.FieldCount(), 2u);
  EXPECT_EQ(common::ToText(rs.Fields("LANGNAME").Value()), "Deutsch");
  EXPECT_EQ(common::ToText(rs.Fields(0).Value()), "1031");
  EXPECT_THROW(rs.Fields("Missing"), ado::Error);
  EXPECT_THROW(rs.Fields(2), ado::Error);
  connection.Close();  // the open result stays readable
  EXPECT_FALSE(connection.IsOpen());
  rs.MoveNext();
  EXPECT_EQ(common::ToText(rs.Fields("LangID").Value()), "1033");
  rs.MoveNext();
  EXPECT_TRUE(rs.IsEof());
  EXPECT_THROW(rs.Fields("LangID"), ado::Error);
  EXPECT_THROW(rs.MoveNext(), ado::Error);
  rs.Close();
  EXPECT_THROW(rs.Close(), ado::Error);
  EXPECT_THROW(connection.Close(), ado::Error);
  EXPECT_THROW(rs.Open("select 1", connection), ado::Error);
}

}  // namespace
