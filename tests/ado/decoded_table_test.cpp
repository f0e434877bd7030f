// A large table decoded into memory is read through a virtual table that must give every
// statement the rows, and the order of rows, that the same table copied and indexed gives.
#include "decoded_table.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "key_indexes.h"
#include "sqlite_image.h"

namespace {

using ado::detail::ColumnKind;
using ado::detail::ColumnSchema;
using ado::detail::DecodedTable;
using ado::detail::SqliteImage;
using Row = std::vector<common::Value>;

// FileRows fills its rows in this column order, and both the copied and the decoded table are
// declared from it. A column added or moved here must be matched in each push_back there.
const std::vector<ColumnSchema> kFileRowColumns = {
    {"LangID", ColumnKind::Integer},   {"FileID", ColumnKind::Text},        {"AnalysisID", ColumnKind::Integer},
    {"IsActive", ColumnKind::Boolean}, {"status", ColumnKind::Integer},     {"Carrexed", ColumnKind::Boolean},
    {"Weight", ColumnKind::Real},      {"TransferUnitCount", ColumnKind::Integer}};

// With three languages this makes 33000 rows, and FileRows adds three more by hand.
constexpr int kFiles = 11000;  // three languages of them: more rows than are sorted in one piece
const int kLanguages[] = {1036, 1031, 1049};

// Files of three languages, each language's in an order of their own (so that no index order is
// the stored one), with what real files hold besides: a file ID in another letter case, a file
// twice in one language, Null keys and values.
std::vector<Row> FileRows() {
  // The order of the rows matters as much as their values, because most statements compared later
  // have no ORDER BY and so give their rows in whatever order the table or index yields them.
  std::vector<Row> rows;
  std::int64_t analysis = 1;
  char id[16];
  for (const int language : kLanguages) {
    for (int i = 0; i < kFiles; ++i) {
      // 7919 shares no factor with 11000, so each language gets every file number from 1 to 11000
      // exactly once, in scattered order. For 1036 the numbers begin 1037, 8956, 5875. A kFiles
      // with the factor 7919 would break this.
      const int f = static_cast<int>((i * 7919LL + language) % kFiles) + 1;
      // Only language 1031 has lower-case IDs, for files 7, 507, 1007 and so on. The same file is
      // "f0000007" there and "F0000007" in the other two languages, so a lookup has to ignore case
      // to find all three.
      std::snprintf(id, sizeof id, language == 1031 && f % 500 == 7 ? "f%07d" : "F%07d", f);
      // The remaining values follow from the file number: every twentieth file (3, 23, 43...) is
      // inactive, status runs from 0 to 18, and Weight is Null for multiples of 11. The
      // conditional needs common::Value on both sides because a double and a Null have no common
      // type.
      rows.push_back({std::int64_t{language}, std::string(id), analysis++, f % 20 != 3, std::int64_t{f * 7 % 19},
                      f % 3 == 0, f % 11 ? common::Value(f * 6.27940470475276) : common::Value(common::Null{}),
                      std::int64_t{f % 13 * 9}});
    }
  }
  // The loop has already given 1049 its F0000042, so this row repeats the pair of LangID and
  // FileID. An index on those two columns therefore cannot be unique, and a lookup must return
  // both rows.
  rows.push_back({std::int64_t{1049}, std::string("F0000042"), analysis++, true, std::int64_t{4}, false, 1.5,
                  std::int64_t{3}});
  // The analysis counter is not advanced here, as this row's AnalysisID is Null.
  rows.push_back({std::int64_t{1049}, common::Null{}, common::Null{}, true, std::int64_t{0}, false, 0.25,
                  common::Null{}});
  // This row takes AnalysisID 33002, the highest of all; the statements that look for keys out of
  // range count on 33004 being unused.
  rows.push_back({common::Null{}, std::string("F0000001"), analysis++, false, common::Null{}, true, 2.0,
                  std::int64_t{1}});
  return rows;
}

// AddRow names no table, so the rows of each table have to follow its own AddTable before the next
// one is added.
void AddSmallTables(SqliteImage& image) {
  image.AddTable("Languages", {{"LangID", ColumnKind::Integer}, {"LangName", ColumnKind::Text}});
  image.AddRow({std::int64_t{1031}, std::string("Deutsch")});
  image.AddRow({std::int64_t{1036}, std::string("Français")});
  image.AddRow({std::int64_t{1049}, std::string("Русский")});
  image.AddTable("File", {{"FileID", ColumnKind::Text}, {"ComponentID", ColumnKind::Text}, {"FileName", ColumnKind::Text}});
  char id[16], component[16], name[32];
  for (int f = 1; f <= kFiles; ++f) {
    std::snprintf(id, sizeof id, "F%07d", f);
    // Forty files go to a component: files 1 to 40 to C0001, 41 to 80 to C0002, and so on up to
    // C0275.
    std::snprintf(component, sizeof component, "C%04d", (f - 1) / 40 + 1);
    // In C0001, files 5 and 6 are both called file_6.xml. That gives SELECT DISTINCT something to
    // remove and leaves a tie in ORDER BY FileName, where the order of the tied rows must agree
    // too.
    std::snprintf(name, sizeof name, "file_%d.xml", f % 40 == 5 ? 6 : f % 40);  // one name twice
    image.AddRow({std::string(id), std::string(component), std::string(name)});
  }
}

// The reference side of each comparison: the rows are stored in the image as an ordinary table.
// The small tables come first, as in Decoded, so that the two images differ only in how
// LangCompFile is held.
std::unique_ptr<SqliteImage> Copied(const std::vector<Row>& rows = FileRows()) {
  auto image = std::make_unique<SqliteImage>();
  AddSmallTables(*image);
  image->AddTable("LangCompFile", kFileRowColumns);
  for (const Row& row : rows) image->AddRow(row);
  image->Finish();
  return image;
}

// All rows are added before any index is sorted. BuildKeyIndexes asks for indexes through the
// callback, passing column positions, and AddIndex answers whether the values turned out to be
// unique.
std::unique_ptr<DecodedTable> DecodedFileRows(const std::vector<Row>& rows) {
  auto table = std::make_unique<DecodedTable>("LangCompFile", kFileRowColumns);
  for (const Row& row : rows) table->Add(row);
  ado::detail::BuildKeyIndexes(table->name(), table->columns(), false,
                               [&](const std::vector<std::size_t>& columns) { return table->AddIndex(columns); });
  return table;
}

// The default argument is evaluated anew on each call, so every image gets a table of its own and
// takes over its ownership. Pass a table to test one that was sealed or filled differently.
std::unique_ptr<SqliteImage> Decoded(std::unique_ptr<DecodedTable> table = DecodedFileRows(FileRows())) {
  auto image = std::make_unique<SqliteImage>();
  AddSmallTables(*image);
  image->AddDecodedTable(std::move(table));
  image->Finish();
  return image;
}

// Every row of the statement's result, `parameters` bound in order (numbers as numbers).
std::string Rows(sqlite3* db, const std::string& sql, const std::vector<common::Value>& parameters) {
  // A statement that cannot be prepared gives a text starting with "error: " instead of rows, so a
  // failure shows up in the comparison with its message.
  sqlite3_stmt* raw = nullptr;
  if (sqlite3_prepare_v2(db, sql.c_str(), -1, &raw, nullptr) != SQLITE_OK) return std::string("error: ") + sqlite3_errmsg(db);
  // From here on the statement is finalized on every way out; raw stays valid only as long as this
  // owner lives.
  const std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> statement(raw, sqlite3_finalize);
  // SQLite counts parameters from 1. A Null matches none of the branches and stays unbound, which
  // SQLite reads as NULL.
  for (std::size_t i = 0; i < parameters.size(); ++i) {
    const int n = static_cast<int>(i) + 1;
    if (const auto* l = std::get_if<std::int64_t>(&parameters[i])) {
      sqlite3_bind_int64(raw, n, *l);
    } else if (const auto* d = std::get_if<double>(&parameters[i])) {
      sqlite3_bind_double(raw, n, *d);
    } else if (const auto* t = std::get_if<std::string>(&parameters[i])) {
      sqlite3_bind_text(raw, n, t->c_str(), -1, SQLITE_TRANSIENT);
    }
  }
  std::string out;
  int rc;
  while ((rc = sqlite3_step(raw)) == SQLITE_ROW) {
    // Values are compared as text, which still tells an integer 1 from a real 1.0, as SQLite
    // writes them differently. A NULL comes back as a null pointer and is spelled out, so that it
    // differs from an empty string.
    for (int c = 0; c < sqlite3_column_count(raw); ++c) {
      const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(raw, c));
      out += (c ? "|" : "") + std::string(text ? text : "<null>");
    }
    out += '\n';
  }
  // The loop also ends when a step fails. Adding the message keeps a result that broke off midway
  // from passing for a shorter one.
  if (rc != SQLITE_DONE) out += std::string("error: ") + sqlite3_errmsg(db);
  return out;
}

// Copies the numbers into a plain vector, so that a test can compare them with a list written out
// by hand.
std::vector<std::uint32_t> Numbers(const ado::detail::NarrowNumbers& numbers) {
  std::vector<std::uint32_t> out;
  for (std::size_t i = 0; i < numbers.size(); ++i) out.push_back(numbers[i]);
  return out;
}

// The table with its numbers on disk, memory holding only `blocks_kept` blocks of them.
std::unique_ptr<DecodedTable> Sealed(std::unique_ptr<DecodedTable> table, std::size_t blocks_kept) {
  table->Seal(blocks_kept);
  // This has to be EXPECT: the ASSERT macros return without a value and do not compile in a
  // function that returns one.
  EXPECT_TRUE(table->sealed());
  return table;
}

// Building the images takes tens of thousands of rows each, so the suite builds them once and
// shares them. The tests using this fixture only run SELECTs; one that changed an image would
// affect those after it.
class DecodedTableTest : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    // release() hands ownership to the static pointers, and TearDownTestSuite deletes the images.
    copied_ = Copied().release();
    decoded_ = Decoded().release();
    // Three blocks kept: nearly every statement reads blocks back.
    sealed_ = Decoded(Sealed(DecodedFileRows(FileRows()), 3)).release();
  }
  static void TearDownTestSuite() {
    delete copied_;
    delete decoded_;
    delete sealed_;
  }
  static SqliteImage* copied_;
  static SqliteImage* decoded_;
  static SqliteImage* sealed_;
};
SqliteImage* DecodedTableTest::copied_ = nullptr;
SqliteImage* DecodedTableTest::decoded_ = nullptr;
SqliteImage* DecodedTableTest::sealed_ = nullptr;

// Guards the comparisons below: if the decoded image held a plain table, or the copied one a
// virtual table, two images of the same kind would be compared and agree without proving anything.
TEST_F(DecodedTableTest, IsReadThroughAVirtualTable) {
  EXPECT_NE(Rows(decoded_->db(), "select sql from sqlite_master where name = 'LangCompFile'", {}).find("VIRTUAL"),
            std::string::npos);
  EXPECT_EQ(Rows(copied_->db(), "select sql from sqlite_master where name = 'LangCompFile'", {}).find("VIRTUAL"),
            std::string::npos);
}

// Each statement runs on the copied image, whose result is the expected one, then on the decoded
// and the sealed image. Whole texts are compared, so a row in another place fails just as a wrong
// value does.
TEST_F(DecodedTableTest, StatementsSeeWhatTheyWouldSeeInTheIndexedCopy) {
  struct Case {
    const char* sql;
    std::vector<common::Value> parameters;
  };
  // Booleans are asked for as -1 and 0. Stored LangIDs run from 1031 to 1049 and AnalysisIDs from
  // 1 to 33002, which puts 1030, 1050, 0 and 33004 just outside. Some keys come in another type or
  // letter case than the stored one, such as "1049", 1049.5 or "c0002".
  const Case cases[] = {
      // The row statements of the reports, as they reach the database (values as parameters).
      {"select File.*, Languages.*, LangCompFile.TransferUnitCount from (File INNER JOIN (Languages INNER JOIN "
       "LangCompFile ON Languages.LangID = LangCompFile.LangID) ON File.FileID = LangCompFile.FileID) where "
       "LangCompFile.IsActive=? and Languages.LangID=? and File.ComponentID=? order by Languages.LangName, "
       "File.FileName",
       {std::int64_t{-1}, std::int64_t{1031}, std::string("C0001")}},
      {"select distinct FileName from File,LangCompFile where File.FileID=LangCompFile.FileID and "
       "LangCompFile.IsActive=? and LangCompFile.LangID=? and File.ComponentID=?",
       {std::int64_t{-1}, std::int64_t{1049}, std::string("c0002")}},
      {"select distinct FileName from File,LangCompFile where File.FileID=LangCompFile.FileID and "
       "LangCompFile.IsActive=? and LangCompFile.LangID=? and File.ComponentID=? and File.FileID in (?,?) order by 1",
       {std::int64_t{-1}, std::int64_t{1031}, std::string("C0001"), std::string("F0000007"), std::string("F0000002")}},
      {"select LangCompFile.LangID, File.ComponentId, LangCompFile.status, count(LangCompFile.status) as Total from "
       "LangCompFile, File where LangCompFile.FileID = File.FileID and LangCompFile.IsActive=? and "
       "LangCompFile.LangId=? and File.ComponentId=? group by LangCompFile.LangId, File.ComponentId, "
       "LangCompFile.status order by LangCompFile.LangId, File.ComponentId, LangCompFile.status",
       {std::int64_t{-1}, std::int64_t{1036}, std::string("C0003")}},
      {"select LCF.TransferUnitCount, LCF.Carrexed, F.FileName from LangCompFile LCF, File F where LCF.FileID = "
       "F.FileID and LCF.LangID = ? and F.ComponentID = ? and LCF.Carrexed",
       {std::int64_t{1049}, std::string("C0010")}},
      {"select count(LangCompFile.status) as TotNum from Languages, LangCompFile, File where "
       "LangCompFile.LangId<>? and LangCompFile.IsActive=? and LangCompFile.FileId=File.FileId and "
       "LangCompFile.LangId=?",
       {std::int64_t{1033}, std::int64_t{-1}, std::int64_t{1031}}},
      // One table, by each of its keys, by a key and a value, whole.
      {"select * from LangCompFile where LangID=?", {std::int64_t{1036}}},
      {"select FileID, AnalysisID, IsActive from LangCompFile where LangID=?", {std::int64_t{1031}}},
      {"select * from LangCompFile where LangID=?", {std::string("1049")}},
      {"select * from LangCompFile where LangID=?", {1049.0}},
      {"select * from LangCompFile where LangID=?", {1049.5}},
      {"select * from LangCompFile where FileID=?", {std::string("f0000007")}},
      {"select * from LangCompFile where FileID=?", {std::string("F0000042")}},
      {"select * from LangCompFile where FileID=?", {std::int64_t{42}}},
      {"select * from LangCompFile where FileID=? collate binary", {std::string("f0000007")}},
      {"select * from LangCompFile where FileID=? and LangID=?", {std::string("F0000507"), std::int64_t{1031}}},
      {"select * from LangCompFile where AnalysisID=?", {std::int64_t{4321}}},
      {"select * from LangCompFile where AnalysisID=?", {std::string("17")}},
      {"select * from LangCompFile where AnalysisID=?", {common::Null{}}},
      // Keys beyond those the rows hold, on either side.
      {"select * from LangCompFile where LangID=?", {std::int64_t{1030}}},
      {"select * from LangCompFile where LangID=?", {std::int64_t{1050}}},
      {"select * from LangCompFile where LangID=? and FileID=?", {std::int64_t{-2147483647}, std::string("F0000001")}},
      {"select * from LangCompFile where LangID=? and FileID=?", {std::int64_t{2147483647}, std::string("F0000001")}},
      {"select * from LangCompFile where AnalysisID=?", {std::int64_t{0}}},
      {"select * from LangCompFile where AnalysisID=?", {std::int64_t{33004}}},
      {"select * from LangCompFile where AnalysisID is null or FileID is null or LangID is null", {}},
      {"select LangID, FileID from LangCompFile where LangID in (?, ?) and FileID in (?, ?, ?)",
       {std::int64_t{1049}, std::int64_t{1031}, std::string("F0003999"), std::string("f0000007"),
        std::string("F0000042")}},
      {"select Languages.LangName, LCF.FileID, LCF.status from Languages, LangCompFile LCF where Languages.LangID = "
       "LCF.LangID and LCF.FileID = ?",
       {std::string("F0000010")}},
      {"select AnalysisID from LangCompFile", {}},
      {"select LangID, FileID, IsActive from LangCompFile", {}},
      {"select FileID, status from LangCompFile where IsActive=? and status=?", {std::int64_t{0}, std::int64_t{5}}},
      {"select FileID from LangCompFile where LangID=? order by FileID", {std::int64_t{1031}}},
      {"select FileID, AnalysisID from LangCompFile where LangID=? order by FileID desc, AnalysisID",
       {std::int64_t{1049}}},
      {"select count(*), sum(TransferUnitCount), max(Weight), min(FileID), max(FileID) from LangCompFile", {}},
      {"select count(*) from LangCompFile where FileID >= ?", {std::string("f0002000")}},
      {"select LangID, count(*), total(Weight) from LangCompFile group by LangID", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sql);
    const std::string expected = Rows(copied_->db(), c.sql, c.parameters);
    // A statement that every image refuses would give equal error texts, so the expected result
    // must not itself start with an error.
    EXPECT_EQ(expected.rfind("error", 0), std::string::npos) << expected;
    EXPECT_EQ(Rows(decoded_->db(), c.sql, c.parameters), expected);
    EXPECT_EQ(Rows(sealed_->db(), c.sql, c.parameters), expected);
  }
}

// Keys so far apart that the first two columns of an index do not fit in one number together:
// the first is searched for among its own, the second row by row.
TEST(DecodedTable, KeysFarApartAreFoundAsInTheCopy) {
  std::vector<Row> rows = FileRows();
  // With these two rows the LangIDs span 4294967294 instead of 18.
  for (const std::int64_t language : {std::int64_t{-2147483647}, std::int64_t{2147483647}}) {
    rows.push_back({language, std::string("F0000003"), std::int64_t{50000}, true, std::int64_t{1}, false, 0.5,
                    std::int64_t{2}});
  }
  auto table = DecodedFileRows(rows);
  // Makes sure the data reaches the case under test: some index over several columns must have
  // just one leading column. Otherwise the lookups below could pass without trying it. The indexes
  // are read now because the table is moved into the image further down.
  bool one_leading_column = false;
  for (const auto& index : table->indexes()) {
    one_leading_column |= index.columns.size() > 1 && index.leading_columns == 1;
  }
  EXPECT_TRUE(one_leading_column);
  const auto copied = Copied(rows);
  const auto decoded = Decoded(std::move(table));
  const char* const sql =
      "select LangID, FileID, AnalysisID from LangCompFile where IsActive=? and LangID=? and FileID=?";
  // The keys mix hits and misses. File 3 is inactive in the ordinary languages, so with
  // IsActive=-1 only the two added rows match it; language 0 and F0099999 do not occur at all.
  for (const std::int64_t language : {std::int64_t{-2147483647}, std::int64_t{1031}, std::int64_t{1049},
                                      std::int64_t{2147483647}, std::int64_t{0}}) {
    for (const char* file : {"F0000003", "f0000507", "F0000042", "F0099999"}) {
      SCOPED_TRACE(std::to_string(language) + " " + file);
      const std::vector<common::Value> parameters = {std::int64_t{-1}, language, std::string(file)};
      EXPECT_EQ(Rows(decoded->db(), sql, parameters), Rows(copied->db(), sql, parameters));
    }
  }
  // Two empty results are equal as well, so one lookup that must find a row is checked by itself.
  EXPECT_NE(Rows(copied->db(), sql, {std::int64_t{-1}, std::int64_t{2147483647}, std::string("F0000003")}), "");
}

// Where no temporary file can be made, the table keeps its numbers in memory and answers as
// before.
TEST(DecodedTable, WithoutATemporaryFolderTheNumbersStayInMemory) {
  const char* const previous = std::getenv("TMPDIR");
  // The text is copied before setenv, which may invalidate the pointer from getenv. Afterwards
  // that pointer is used only to tell whether the variable was set.
  const std::string kept = previous ? previous : "";
  ASSERT_EQ(setenv("TMPDIR", "/nonexistent/temporary", 1), 0);
  auto table = DecodedFileRows(FileRows());
  // TMPDIR must already point to the missing folder at this call, and is put back right after it,
  // before any check, so that later tests in the process find their environment unchanged.
  table->Seal();
  if (previous) {
    setenv("TMPDIR", kept.c_str(), 1);
  } else {
    // A variable that was not set is removed, since an empty TMPDIR is not the same as none.
    unsetenv("TMPDIR");
  }
  EXPECT_FALSE(table->sealed());
  const auto copied = Copied();
  const auto decoded = Decoded(std::move(table));
  const char* const sql = "select LangID, FileID, AnalysisID, status from LangCompFile where LangID=? order by FileID";
  for (const std::int64_t language : {std::int64_t{1031}, std::int64_t{1049}}) {
    EXPECT_EQ(Rows(decoded->db(), sql, {language}), Rows(copied->db(), sql, {language}));
  }
}

TEST(DecodedTable, IndexesAreUniqueWhereTheCopysAre) {
  DecodedTable table("T", {{"LangID", ColumnKind::Integer}, {"FileID", ColumnKind::Text}});
  table.Add({std::int64_t{1}, std::string("a")});
  table.Add({std::int64_t{2}, std::string("A")});  // equal to "a" in the Jet order
  table.Add({common::Null{}, common::Null{}});
  table.Add({common::Null{}, std::string("b")});
  EXPECT_TRUE(table.AddIndex({0}));       // Nulls repeat no value
  EXPECT_FALSE(table.AddIndex({1}));      // "a" and "A"
  EXPECT_TRUE(table.AddIndex({0, 1}));
  // The index on FileID was kept although AddIndex returned false. Rows 0 and 1 compare equal and
  // stay in the order they were added.
  EXPECT_EQ(Numbers(table.indexes()[1].rows), (std::vector<std::uint32_t>{2, 0, 1, 3}));  // Null first, then by the Jet order
}

// Indexes sorted beforehand are the ones sorted one after the other, in the order they are added;
// one prepared and never added is not among them. The column no index compares, moved to disk
// before the sorts, reads as it was.
TEST(DecodedTable, PreparedIndexesAreThoseSortedOneByOne) {
  const std::vector<ColumnSchema> columns = {
      {"LangID", ColumnKind::Integer}, {"FileID", ColumnKind::Text}, {"AnalysisID", ColumnKind::Integer},
      {"Status", ColumnKind::Integer}};
  DecodedTable one_by_one("T", columns), prepared("T", columns);
  // AnalysisID is left out on every 11th row and Status on every 13th, so the sorts also meet
  // cells without a number.
  for (int i = 0; i < 40000; ++i) {  // enough to be sorted in parts
    const std::vector<common::Value> row = {std::int64_t{1031 + i % 5}, "F" + std::to_string(i % 997),
                                            (i % 11) ? common::Value{std::int64_t{i}} : common::Value{},
                                            (i % 13) ? common::Value{std::int64_t{i % 300}} : common::Value{}};
    one_by_one.Add(row);
    prepared.Add(row);
  }
  const std::vector<std::vector<std::size_t>> added = {{0}, {1}, {2}, {0, 1, 2}};
  // The order differs from that of the additions on purpose, and {0, 2} is never added. Status,
  // column 3, is in none of the lists.
  prepared.PrepareIndexes({{2}, {0, 2}, {0, 1, 2}, {1}, {0}});
  for (const auto& index : added) EXPECT_EQ(prepared.AddIndex(index), one_by_one.AddIndex(index));
  // A call with nothing to prepare must leave the four added indexes as they are, which the checks
  // below confirm.
  prepared.PrepareIndexes({});
  ASSERT_EQ(prepared.indexes().size(), added.size());
  for (std::size_t i = 0; i < added.size(); ++i) {
    const auto& a = prepared.indexes()[i];
    const auto& b = one_by_one.indexes()[i];
    EXPECT_EQ(a.name, b.name);
    EXPECT_EQ(a.columns, added[i]);
    EXPECT_EQ(a.rows, b.rows);
    EXPECT_EQ(a.unique, b.unique);
    EXPECT_EQ(a.rows_per_key, b.rows_per_key);
    EXPECT_EQ(a.leading, b.leading);
  }
  for (std::size_t row = 0; row < prepared.size(); ++row) {
    ASSERT_EQ(prepared.Type(row, 3), one_by_one.Type(row, 3)) << row;
    // The types are compared first, and the number is read only where the cell has one.
    if (prepared.Type(row, 3) != DecodedTable::CellType::Null) {
      ASSERT_EQ(prepared.Integer(row, 3), one_by_one.Integer(row, 3)) << row;
    }
  }
}

TEST(DecodedTable, NumbersOfEitherKindAreOrderedByValue) {
  DecodedTable table("T", {{"AnalysisID", ColumnKind::Real}});
  for (const common::Value& v : std::vector<common::Value>{2.5, std::int64_t{1}, common::Null{}, 1.0, -0.5}) {
    table.Add({v});
  }
  EXPECT_FALSE(table.AddIndex({0}));  // 1 and 1.0
  // Null comes first (row 2), then -0.5 (row 4), the integer 1 and the real 1.0 in the order they
  // were added (rows 1 and 3), and 2.5 (row 0).
  EXPECT_EQ(Numbers(table.indexes()[0].rows), (std::vector<std::uint32_t>{2, 4, 1, 3, 0}));
}

}  // namespace
