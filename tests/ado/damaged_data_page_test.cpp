// A data page in the middle of a table cleared to zeros: the header and every other page still
// look right, but the table's rows on that page are gone. The file must be refused, never read
// as a shorter table.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "ado/ado.h"
#include "connect_string.h"
#include "mdb_files.h"
#include "mkmdb/mkmdb.h"

namespace {

namespace fs = std::filesystem;
using mdb_files::ReadFileBytes;
using mdb_files::TempFolder;
using mdb_files::WriteFileBytes;

constexpr std::size_t kPage = 4096;
constexpr int kRows = 600;

// A project whose `table` alone holds many rows, spread over several data pages.
std::string Description(const std::string& table) {
  std::string d = "include \"project-schema.desc\"\n";
  d += "row MainProject \"Damaged page project\" 1033 DEFAULT\n";
  d += "row Languages 1033 English 1 0 null\n";
  d += "row Languages 1031 Deutsch 2 3 null\n";
  d += "row Component C1 \"Navigation and chart display\"\n";
  for (int i = 0; i < kRows; ++i) {
    const std::string n = std::to_string(i);
    if (table == "File") {
      d += "row File F" + n + " C1 \"help/navigation/chapter-" + n + "/waypoints-and-route-planning.htm\"\n";
    } else if (table == "LangCompFile") {
      d += "row LangCompFile 1031 F" + n + " " + std::to_string(1000 + i) + " yes 2 no no no " + n + "\n";
    } else {
      d += "row AnalysisData AnalysisID=" + std::to_string(1000 + i) + " SegmentsInNoMatches=" + n +
           " WordsInNoMatches=6.27940470475276 PercentInNoMatches=33.3333333333333 CharsPerWord=5.12345678901234\n";
    }
  }
  return d;
}

std::string ConnectString(const fs::path& file) { return service::BuildAdoConnectString(file.string(), ""); }

int RowCount(const fs::path& file, const std::string& table) {
  ado::Connection connection;
  connection.Open(ConnectString(file));
  ado::Recordset rs;
  rs.Open("select count(*) as N from " + table, connection);
  const int n = static_cast<int>(std::get<std::int64_t>(rs.Fields("N").Value()));
  rs.Close();
  connection.Close();
  return n;
}

// The data pages (type 1) of the table that owns the most of them, in file order.
std::vector<std::size_t> PagesOfTheLargestTable(const std::string& bytes) {
  std::map<std::uint32_t, std::vector<std::size_t>> by_owner;
  for (std::size_t page = 1; page < bytes.size() / kPage; ++page) {
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data() + page * kPage);
    if (p[0] != 0x01) continue;
    const std::uint32_t owner = p[4] | p[5] << 8 | p[6] << 16 | static_cast<std::uint32_t>(p[7]) << 24;
    by_owner[owner].push_back(page);
  }
  std::vector<std::size_t> largest;
  for (const auto& [owner, pages] : by_owner)
    if (pages.size() > largest.size()) largest = pages;
  return largest;
}

class DamagedDataPage : public testing::TestWithParam<const char*> {};

TEST_P(DamagedDataPage, IsRefusedAsUnrecognized) {
  const std::string table = GetParam();
  const TempFolder folder;
  const fs::path file = folder.path() / "whole.mdb";
  mkmdb::WriteDatabase(Description(table), file);
  ASSERT_EQ(RowCount(file, table), kRows);

  std::string bytes = ReadFileBytes(file);
  const std::vector<std::size_t> pages = PagesOfTheLargestTable(bytes);
  ASSERT_GE(pages.size(), 3u) << table << " fits on fewer pages than the test needs";
  for (const std::size_t damaged : {pages.front(), pages[pages.size() / 2]}) {
    ASSERT_LT(damaged + 1, bytes.size() / kPage) << "the last page of the file";
    std::string copy = bytes;
    copy.replace(damaged * kPage, kPage, kPage, '\0');
    const fs::path damaged_file = folder.path() / ("page-" + std::to_string(damaged) + ".mdb");
    WriteFileBytes(damaged_file, copy);
    try {
      const int rows = RowCount(damaged_file, table);
      ADD_FAILURE() << table << " read with page " << damaged << " cleared: " << rows << " of " << kRows << " rows";
    } catch (const ado::Error& e) {
      EXPECT_EQ(std::string(e.what()), "Unrecognized database format '" + damaged_file.string() + "'.") << table;
    }
  }
}

// A table large enough to be decoded into memory has its indexes built beside the rest of the
// load: a table after it that turns out damaged must still be refused, and cleanly.
TEST(DamagedDataPage, ATableAfterOneDecodedIntoMemoryIsRefused) {
  const TempFolder folder;
  const fs::path file = folder.path() / "whole.mdb";
  std::string d = "table Names\n  column LangID long\n  column FileID text\n  column FileName text\n"
                  "table Later\n  column SettingsID long\n  column Name text\n";
  char line[128];
  constexpr int kDecodedRows = 65600;  // just enough to be decoded into memory
  for (int i = 0; i < kDecodedRows; ++i) {
    std::snprintf(line, sizeof line, "row Names %d F%07d \"chapter-%05d.htm\"\n", 1031 + i % 7, i, i);
    d += line;
  }
  for (int i = 0; i < kRows; ++i) {
    std::snprintf(line, sizeof line, "row Later %d \"later setting %05d of the translation memory\"\n", i, i);
    d += line;
  }
  mkmdb::WriteDatabase(d, file);
  ASSERT_EQ(RowCount(file, "Names"), kDecodedRows);
  ASSERT_EQ(RowCount(file, "Later"), kRows);
  {
    ado::Connection connection;
    connection.Open(ConnectString(file));
    ado::Recordset rs;
    rs.Open("select sql from sqlite_master where name = 'Names'", connection);
    ASSERT_FALSE(rs.IsEof());
    ASSERT_NE(common::ToText(rs.Fields("sql").Value()).find("VIRTUAL"), std::string::npos) << "Names was copied";
  }

  std::string bytes = ReadFileBytes(file);
  const std::size_t text = bytes.find("later setting 00300");
  ASSERT_NE(text, std::string::npos);
  bytes.replace(text / kPage * kPage, kPage, kPage, '\0');
  const fs::path damaged = folder.path() / "damaged.mdb";
  WriteFileBytes(damaged, bytes);
  try {
    RowCount(damaged, "Names");
    ADD_FAILURE() << "read with a page of Later cleared";
  } catch (const ado::Error& e) {
    EXPECT_EQ(std::string(e.what()), "Unrecognized database format '" + damaged.string() + "'.");
  }
}

INSTANTIATE_TEST_SUITE_P(Tables, DamagedDataPage, testing::Values("File", "LangCompFile", "AnalysisData"),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
