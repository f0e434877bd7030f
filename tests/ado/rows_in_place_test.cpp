// A table of numbers keyed by one ascending whole number (the analysis records) is read from the
// file's rows as statements reach them; every statement must see what it sees in a copied table.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "ado/ado.h"
#include "connect_string.h"
#include "mdb_files.h"
#include "mkmdb/mkmdb.h"

namespace {

namespace fs = std::filesystem;

constexpr int kRecords = 700;  // several data pages

// Record `id`: a Double at full precision, a Long, a Yes/No and a Double that is Null for every
// seventh record. `order` lists the ids in stored order.
std::string Description(const std::vector<int>& order) {
  std::string d =
      "table Records\n"
      "  column AnalysisID long\n"
      "  column Words double\n"
      "  column Segments long\n"
      "  column Checked yesno\n"
      "  column CharsPerWord double\n"
      "table Settings\n"
      "  column SettingsID long\n"
      "  column Name text\n"
      "table Owners\n"
      "  column LangID long\n"
      "  column AnalysisID long\n"
      "  column OwnerName text\n";
  char line[256];
  for (int id : order) {
    std::snprintf(line, sizeof line, "row Records %d %.15g %d %s %s\n", id, 6.27940470475276 * id, id * 3 - 1000,
                  id % 2 ? "yes" : "no", id % 7 ? std::to_string(id / 8.0).c_str() : "null");
    d += line;
  }
  // Owners reach existing records, a missing one (9999) and none (Null).
  // Settings keyed by one ascending number are stored again under it while the copy is built,
  // which makes SQLite read its schema anew: the tables read in place must come through that.
  d += "row Settings 1 First\nrow Settings 2 Second\n";
  d += "row Owners 1031 5 \"Fünf\"\nrow Owners 1031 700 Last\nrow Owners 1036 9999 Missing\n"
       "row Owners 1036 null Unset\nrow Owners 1040 1 First\n";
  return d;
}

// With gaps, every id ending in 3 is left out: a key is then not found by its distance from the
// first.
std::vector<int> Ids(bool ascending, bool with_gaps = false) {
  std::vector<int> ids;
  for (int i = 1; i <= kRecords; ++i) {
    const int id = ascending ? i : kRecords + 1 - i;
    if (!with_gaps || id % 10 != 3) ids.push_back(id);
  }
  return ids;
}

// Every row of the result as text, fields separated by '|', Null as "<null>", Yes/No as 1 / 0.
std::string Rows(const std::string& connect_string, const std::string& sql) {
  ado::Connection connection;
  connection.Open(connect_string);
  ado::Recordset rs;
  rs.Open(sql, connection);
  std::string out;
  for (; !rs.IsEof(); rs.MoveNext()) {
    for (std::size_t i = 0; i < rs.FieldCount(); ++i) {
      const common::Value& v = rs.Fields(i).Value();
      if (i) out += '|';
      if (common::IsNull(v)) {
        out += "<null>";
      } else if (const auto* b = std::get_if<bool>(&v)) {
        out += *b ? "yes" : "no";
      } else if (const auto* d = std::get_if<double>(&v)) {
        char text[64];
        std::snprintf(text, sizeof text, "%.17g", *d);
        out += text;
      } else {
        out += rs.Fields(i).Name() + "=" + common::ToText(v);
      }
    }
    out += '\n';
  }
  return out;
}

class RowsInPlace : public testing::Test {
 protected:
  void SetUp() override {
    mkmdb::WriteDatabase(Description(Ids(true)), folder_.path() / "in-place.mdb");
    mkmdb::WriteDatabase(Description(Ids(false)), folder_.path() / "copied.mdb");
    mkmdb::WriteDatabase(Description(Ids(true, true)), folder_.path() / "in-place-gaps.mdb");
    mkmdb::WriteDatabase(Description(Ids(false, true)), folder_.path() / "copied-gaps.mdb");
  }
  std::string File(const char* name) const {
    return service::BuildAdoConnectString((folder_.path() / name).string(), "");
  }
  std::string InPlace() const { return File("in-place.mdb"); }
  std::string Copied() const { return File("copied.mdb"); }

  mdb_files::TempFolder folder_;
};

TEST_F(RowsInPlace, OnlyTheAscendingTableIsReadInPlace) {
  EXPECT_NE(Rows(InPlace(), "select sql from sqlite_master where name = 'Records'").find("VIRTUAL"),
            std::string::npos);
  EXPECT_EQ(Rows(Copied(), "select sql from sqlite_master where name = 'Records'").find("VIRTUAL"),
            std::string::npos);
  EXPECT_NE(Rows(File("in-place-gaps.mdb"), "select sql from sqlite_master where name = 'Records'").find("VIRTUAL"),
            std::string::npos);
}

TEST_F(RowsInPlace, StatementsSeeWhatTheyWouldSeeInACopy) {
  const char* const statements[] = {
      "select * from Records where AnalysisID=5",
      "select * from Records where AnalysisID=700",
      "select * from Records where AnalysisID=0",
      "select * from Records where AnalysisID=9999",
      "select * from Records where AnalysisID='7'",
      "select * from Records where AnalysisID=7.0",
      "select * from Records where AnalysisID=7.5",
      "select * from Records where AnalysisID='seven'",
      "select * from Records where AnalysisID=null",
      "select * from Records where AnalysisID in (3, 1, 3, 699, 12345)",
      "select * from Records where AnalysisID in (13, 14, 693, 694, -1, 701)",
      "select * from Records where AnalysisID >= 690 order by AnalysisID",
      "select * from Records where AnalysisID > 5 and AnalysisID < 9 order by AnalysisID desc",
      "select AnalysisID, Checked from Records where Checked=true and AnalysisID < 20 order by 1",
      "select count(*), sum(Segments), count(CharsPerWord), max(Words), min(CharsPerWord) from Records",
      "select AnalysisID from Records where CharsPerWord is null order by AnalysisID",
      "select Words + Segments as Total, CharsPerWord from Records where AnalysisID=14",
      "select Owners.OwnerName, Records.* from Records RIGHT JOIN Owners ON Records.AnalysisID = Owners.AnalysisID "
      "order by Owners.OwnerName",
      "select Owners.OwnerName, Records.Words from Owners, Records where Owners.AnalysisID = Records.AnalysisID "
      "and Owners.LangID=1031 order by 1",
      "select LangID, (select Words from Records where Records.AnalysisID = Owners.AnalysisID) from Owners "
      "order by LangID, OwnerName",
  };
  const std::pair<std::string, std::string> files[] = {{InPlace(), Copied()},
                                                        {File("in-place-gaps.mdb"), File("copied-gaps.mdb")}};
  for (const auto& [in_place, copied] : files) {
    SCOPED_TRACE(in_place);
    for (const char* sql : statements) {
      SCOPED_TRACE(sql);
      EXPECT_EQ(Rows(in_place, sql), Rows(copied, sql));
    }
  }
}

TEST_F(RowsInPlace, ValuesAreThoseOfTheFile) {
  EXPECT_EQ(Rows(InPlace(), "select * from Records where AnalysisID=5"),
            "AnalysisID=5|31.397023523763799|Segments=-985|yes|0.625\n");
  EXPECT_EQ(Rows(InPlace(), "select AnalysisID, CharsPerWord, Checked from Records where AnalysisID in (14, 700)"),
            "AnalysisID=14|<null>|no\nAnalysisID=700|<null>|no\n");
  EXPECT_EQ(Rows(InPlace(), "select Owners.OwnerName, Records.Segments from Records RIGHT JOIN Owners ON "
                            "Records.AnalysisID = Owners.AnalysisID order by Owners.OwnerName"),
            "OwnerName=First|Segments=-997\nOwnerName=Fünf|Segments=-985\nOwnerName=Last|Segments=1100\n"
            "OwnerName=Missing|<null>\nOwnerName=Unset|<null>\n");
  EXPECT_EQ(Rows(InPlace(), "select count(*) from Records"), "count(*)=700\n");
}

// A file whose rows were deleted (as they stay until the database is compacted) keeps them on its
// pages, marked: the rows after them, on the same page and the pages after, are found as in a copy.
TEST_F(RowsInPlace, RowsDeletedInTheFileAreSkipped) {
  std::ifstream in(folder_.path() / "in-place.mdb", std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const auto byte = [&](std::size_t at) { return static_cast<unsigned>(static_cast<unsigned char>(bytes[at])); };
  const auto u16 = [&](std::size_t at) { return byte(at) | byte(at + 1) << 8; };
  const auto u32 = [&](std::size_t at) { return u16(at) | u16(at + 2) << 16; };
  std::vector<int> deleted;
  std::size_t definition = 0;
  for (std::size_t page = 0; page + 4096 <= bytes.size(); page += 4096) {
    if (bytes[page] != 1) continue;
    const unsigned count = u16(page + 12);
    for (unsigned r = 0; r < count; ++r) {
      const std::size_t slot = page + 14 + 2 * r;
      const std::size_t row = page + (u16(slot) & 0x1FFF);
      if (u16(row) != 5) continue;  // not a record: they have five columns
      const int id = static_cast<int>(u32(row + 2));
      // The first record of all, the first and the second of a later page, one inside, the last.
      if (id == 1 || (r < 2 && id > 300 && id < 400) || id == 350 || id == kRecords) {
        bytes[slot + 1] = static_cast<char>(bytes[slot + 1] | 0x80);
        deleted.push_back(id);
        definition = u32(page + 4) * std::size_t{4096};
      }
    }
  }
  ASSERT_EQ(deleted.size(), 5u);
  const unsigned rows = u32(definition + 16);
  ASSERT_EQ(rows, static_cast<unsigned>(kRecords));
  for (int i = 0; i < 4; ++i) bytes[definition + 16 + i] = static_cast<char>((rows - deleted.size()) >> (8 * i));
  std::ofstream(folder_.path() / "in-place-deleted.mdb", std::ios::binary) << bytes;
  std::vector<int> kept;
  for (const int id : Ids(false)) {
    if (std::find(deleted.begin(), deleted.end(), id) == deleted.end()) kept.push_back(id);
  }
  mkmdb::WriteDatabase(Description(kept), folder_.path() / "copied-deleted.mdb");

  const std::string in_place = File("in-place-deleted.mdb"), copied = File("copied-deleted.mdb");
  EXPECT_NE(Rows(in_place, "select sql from sqlite_master where name = 'Records'").find("VIRTUAL"), std::string::npos);
  for (const char* sql : {"select * from Records order by AnalysisID",
                          "select * from Records where AnalysisID in (1, 2, 350, 351, 699, 700)",
                          "select count(*), max(AnalysisID) from Records"}) {
    SCOPED_TRACE(sql);
    EXPECT_EQ(Rows(in_place, sql), Rows(copied, sql));
  }
  std::string per_row;
  for (const int id : {2, 349, 351, 699}) {
    per_row += Rows(in_place, "select * from Records where AnalysisID=" + std::to_string(id));
  }
  EXPECT_EQ(per_row, Rows(copied, "select * from Records where AnalysisID in (2, 349, 351, 699) order by AnalysisID"));
}

// The rows are read from the file when reached: a file cut after the load is refused, not misread.
TEST_F(RowsInPlace, AFileCutAfterTheLoadFailsTheStatement) {
  ado::Connection connection;
  connection.Open(InPlace());
  ASSERT_EQ(::truncate((folder_.path() / "in-place.mdb").c_str(), 3 * 4096), 0);
  ado::Recordset rs;
  try {
    rs.Open("select Words from Records where AnalysisID=650", connection);
    FAIL() << "read a row of a cut file";
  } catch (const ado::Error& e) {
    EXPECT_NE(std::string(e.what()).find("Unrecognized database format '"), std::string::npos) << e.what();
  }
}

// A large table is decoded on a second thread; what libmdb prints there about a damaged row stays
// out of the host's standard error as it does for small tables.
// Copied (one key), and large enough with two keys to be decoded into memory instead.
struct LargeTableCase {
  const char* name;
  int rows;
  bool file_id;
};

class LargeTable : public testing::TestWithParam<LargeTableCase> {};

TEST_P(LargeTable, LibmdbWarningsOfTheDecodingThreadDoNotReachStandardError) {
  const mdb_files::TempFolder folder;
  const fs::path file = folder.path() / "large.mdb";
  std::string d = "table Names\n  column LangID long\n";
  if (GetParam().file_id) d += "  column FileID text\n";
  d += "  column FileName text\n";
  char line[96];
  for (int i = 0; i < GetParam().rows; ++i) {
    if (GetParam().file_id) {
      std::snprintf(line, sizeof line, "row Names %d F%07d \"file name %05d.xml\"\n", 1031 + i % 7, i, i);
    } else {
      std::snprintf(line, sizeof line, "row Names %d \"file name %05d.xml\"\n", 1031 + i % 7, i);
    }
    d += line;
  }
  mkmdb::WriteDatabase(d, file);
  std::string bytes = mdb_files::ReadFileBytes(file);
  const std::size_t text = bytes.find("file name 03000.xml");
  ASSERT_NE(text, std::string::npos);
  const std::size_t page = text / 4096 * 4096;
  // The second row of that page claims to begin 4 bytes before the first row does.
  const std::size_t first_row = static_cast<unsigned char>(bytes[page + 14]) |
                                static_cast<std::size_t>(static_cast<unsigned char>(bytes[page + 15])) << 8;
  bytes[page + 16] = static_cast<char>((first_row - 4) & 0xFF);
  bytes[page + 17] = static_cast<char>((first_row - 4) >> 8);
  mdb_files::WriteFileBytes(file, bytes);

  const fs::path captured = folder.path() / "stderr.txt";
  std::fflush(stderr);
  const int saved = ::dup(2);
  const int capture = ::open(captured.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  ASSERT_GE(capture, 0);
  ::dup2(capture, 2);
  ::close(capture);
  std::string error = "(opened)";
  try {
    ado::Connection connection;
    connection.Open(service::BuildAdoConnectString(file.string(), ""));
  } catch (const ado::Error& e) {
    error = e.what();
  }
  std::fflush(stderr);
  ::dup2(saved, 2);
  ::close(saved);
  EXPECT_EQ(error, "Unrecognized database format '" + file.string() + "'.");
  EXPECT_EQ(mdb_files::ReadFileBytes(captured), "");
}

INSTANTIATE_TEST_SUITE_P(Kinds, LargeTable,
                         testing::Values(LargeTableCase{"copied", 6000, false}, LargeTableCase{"decoded", 70000, true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
