// A large table is read a few runs of pages at a time: every row still comes through, also past
// a long stretch of pages whose rows were all deleted (as they stay until the database is
// compacted), and a table with memo values reads them from wherever they lie.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "ado/ado.h"
#include "connect_string.h"
#include "mdb_files.h"
#include "mkmdb/mkmdb.h"

namespace {

constexpr int kNotes = 64000;  // about 1,200 pages: several runs of the pages read at once

std::string Description(const std::set<int>& left_out, bool memo) {
  std::string d = std::string("table Notes\n  column NoteID long\n  column Body ") + (memo ? "memo" : "text") +
                  "\n  column Mark long\n";
  // Memos of more than 64 bytes lie in pages of their own.
  const char* const more = memo ? ", ausführlich begründet und mit allen Anlagen" : "";
  char line[200];
  for (int id = 1; id <= kNotes; ++id) {
    if (left_out.count(id)) continue;
    std::snprintf(line, sizeof line, "row Notes %d \"Anmerkung %d zu den Lieferantenverträgen, Abschnitt %d%s\" %d\n", id,
                  id, id % 97, more, id * 7 % 1000);
    d += line;
  }
  return d;
}

std::string Rows(const std::filesystem::path& mdb) {
  ado::Connection connection;
  connection.Open(service::BuildAdoConnectString(mdb.string(), ""));
  ado::Recordset rs;
  rs.Open("select NoteID, Body, Mark from Notes order by NoteID", connection);
  std::string out;
  for (; !rs.IsEof(); rs.MoveNext()) {
    for (std::size_t i = 0; i < rs.FieldCount(); ++i) out += common::ToText(rs.Fields(i).Value()) + '|';
    out += '\n';
  }
  return out;
}

// A database file's bytes, to mark rows in as Jet leaves them.
struct JetBytes {
  JetBytes() = default;
  explicit JetBytes(const std::filesystem::path& mdb) {
    std::ifstream in(mdb, std::ios::binary);
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  unsigned U8(std::size_t at) const { return static_cast<unsigned char>(bytes[at]); }
  unsigned U16(std::size_t at) const { return U8(at) | U8(at + 1) << 8; }
  unsigned U32(std::size_t at) const { return U16(at) | U16(at + 2) << 16; }
  void Set16(std::size_t at, unsigned v) {
    for (int i = 0; i < 2; ++i) bytes[at + i] = static_cast<char>(v >> (8 * i));
  }
  void Set32(std::size_t at, unsigned v) {
    for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<char>(v >> (8 * i));
  }
  // Where row `r` of the page at `page` starts and ends.
  std::size_t Start(std::size_t page, unsigned r) const { return page + (U16(page + 14 + 2 * r) & 0x1FFF); }
  std::size_t End(std::size_t page, unsigned r) const { return r == 0 ? page + 4096 : Start(page, r - 1); }
  // The data pages of the table whose rows have `columns` columns, and its definition.
  std::vector<std::size_t> TablePages(unsigned columns, std::size_t& definition) const {
    std::vector<std::size_t> pages;
    for (std::size_t page = 4096; page + 4096 <= bytes.size(); page += 4096) {
      if (bytes[page] != 1 || U16(page + 12) == 0 || U16(Start(page, 0)) != columns) continue;
      pages.push_back(page);
      definition = U32(page + 4) * std::size_t{4096};
    }
    return pages;
  }
  void Write(const std::filesystem::path& mdb) const { std::ofstream(mdb, std::ios::binary) << bytes; }

  std::string bytes;
};

// The table written whole, its bytes and where its pages and its definition are.
class TablePages : public testing::Test {
 protected:
  void SetUp() override {
    const std::filesystem::path written = folder_.path() / "notes.mdb";
    mkmdb::WriteDatabase(Description({}, false), written);
    file_ = JetBytes(written);
    pages_ = file_.TablePages(3, definition_);
    ASSERT_GT(pages_.size(), 1100u);
  }
  mdb_files::TempFolder folder_;
  JetBytes file_;
  std::size_t definition_ = 0;
  std::vector<std::size_t> pages_;
};

TEST_F(TablePages, EveryRowComesThroughPastPagesOfDeletedRows) {
  // Every row of 700 pages in a row, more than are read at once, marked deleted; and the first
  // row of the page after them.
  std::set<int> deleted;
  const auto mark = [&](std::size_t page, unsigned r) {
    deleted.insert(static_cast<int>(file_.U32(file_.Start(page, r) + 2)));
    file_.Set16(page + 14 + 2 * r, file_.U16(page + 14 + 2 * r) | 0x8000);
  };
  for (std::size_t p = 100; p < 800; ++p) {
    for (unsigned r = 0; r < file_.U16(pages_[p] + 12); ++r) mark(pages_[p], r);
  }
  mark(pages_[800], 0);
  const unsigned rows = file_.U32(definition_ + 16);
  ASSERT_EQ(rows, static_cast<unsigned>(kNotes));
  file_.Set32(definition_ + 16, rows - static_cast<unsigned>(deleted.size()));
  const std::filesystem::path with_deleted = folder_.path() / "notes-deleted.mdb";
  file_.Write(with_deleted);
  const std::filesystem::path without = folder_.path() / "notes-without.mdb";
  mkmdb::WriteDatabase(Description(deleted, false), without);

  const std::string expected = Rows(without);
  EXPECT_EQ(std::count(expected.begin(), expected.end(), '\n'), kNotes - static_cast<long>(deleted.size()));
  EXPECT_EQ(Rows(with_deleted), expected);
}

// A row updated beyond what its page could hold moves to another page, marked deleted there, and
// its place on its own page points to it; a place marked deleted points to nothing that counts.
TEST_F(TablePages, ARowMovedToAnotherPageIsReadThere) {
  const auto move = [&](std::size_t from, unsigned r, std::size_t to) {
    const std::size_t start = file_.Start(from, r), size = file_.End(from, r) - start;
    const unsigned count = file_.U16(to + 12);
    const std::size_t at = file_.Start(to, count - 1) - size;  // below the page's last row
    ASSERT_GE(at, to + 14 + 2 * (count + 1));
    file_.bytes.replace(at, size, file_.bytes, start, size);
    file_.Set16(to + 14 + 2 * count, static_cast<unsigned>(at - to) | 0x8000);
    file_.Set16(to + 12, count + 1);
    file_.Set32(start, static_cast<unsigned>(to / 4096) << 8 | count);
    file_.Set16(from + 14 + 2 * r, file_.U16(from + 14 + 2 * r) | 0x4000);
  };
  move(pages_[10], 0, pages_.back());
  move(pages_[10], 3, pages_.back());
  move(pages_[11], 5, pages_.back());
  const int gone = static_cast<int>(file_.U32(file_.Start(pages_[12], 2) + 2));
  move(pages_[12], 2, pages_.back());
  file_.Set16(pages_[12] + 14 + 4, file_.U16(pages_[12] + 14 + 4) | 0x8000);  // and then deleted
  file_.Set32(definition_ + 16, file_.U32(definition_ + 16) - 1);
  const std::filesystem::path moved = folder_.path() / "notes-moved.mdb";
  file_.Write(moved);
  const std::filesystem::path without = folder_.path() / "notes-without.mdb";
  mkmdb::WriteDatabase(Description({gone}, false), without);

  EXPECT_EQ(Rows(moved), Rows(without));
}

TEST(LongValuePages, MemosAreReadWhereverTheyLie) {
  mdb_files::TempFolder folder;
  const std::filesystem::path mdb = folder.path() / "memo.mdb";
  mkmdb::WriteDatabase(Description({}, true), mdb);
  const std::string rows = Rows(mdb);
  EXPECT_EQ(std::count(rows.begin(), rows.end(), '\n'), kNotes);
  EXPECT_NE(rows.find("64000|Anmerkung 64000 zu den Lieferantenverträgen, Abschnitt 77, ausführlich begründet und mit allen "
                      "Anlagen|0|"), std::string::npos);
}

}  // namespace
