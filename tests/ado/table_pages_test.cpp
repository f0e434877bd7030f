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

TEST(TablePages, EveryRowComesThroughPastPagesOfDeletedRows) {
  mdb_files::TempFolder folder;
  const std::filesystem::path written = folder.path() / "notes.mdb";
  mkmdb::WriteDatabase(Description({}, false), written);
  JetBytes file(written);
  std::size_t definition = 0;
  const std::vector<std::size_t> pages = file.TablePages(3, definition);
  ASSERT_GT(pages.size(), 1100u);
  // Every row of 700 pages in a row, more than are read at once, marked deleted; and the first
  // row of the page after them.
  std::set<int> deleted;
  const auto mark = [&](std::size_t page, unsigned r) {
    deleted.insert(static_cast<int>(file.U32(file.Start(page, r) + 2)));
    file.Set16(page + 14 + 2 * r, file.U16(page + 14 + 2 * r) | 0x8000);
  };
  for (std::size_t p = 100; p < 800; ++p) {
    for (unsigned r = 0; r < file.U16(pages[p] + 12); ++r) mark(pages[p], r);
  }
  mark(pages[800], 0);
  const unsigned rows = file.U32(definition + 16);
  ASSERT_EQ(rows, static_cast<unsigned>(kNotes));
  file.Set32(definition + 16, rows - static_cast<unsigned>(deleted.size()));
  const std::filesystem::path with_deleted = folder.path() / "notes-deleted.mdb";
  file.Write(with_deleted);
  const std::filesystem::path without = folder.path() / "notes-without.mdb";
  mkmdb::WriteDatabase(Description(deleted, false), without);

  const std::string expected = Rows(without);
  EXPECT_EQ(std::count(expected.begin(), expected.end(), '\n'), kNotes - static_cast<long>(deleted.size()));
  EXPECT_EQ(Rows(with_deleted), expected);
}

// A row updated beyond what its page could hold moves to another page, marked deleted there, and
// its place on its own page points to it; a place marked deleted points to nothing that counts.
TEST(TablePages, ARowMovedToAnotherPageIsReadThere) {
  mdb_files::TempFolder folder;
  const std::filesystem::path written = folder.path() / "notes.mdb";
  mkmdb::WriteDatabase(Description({}, false), written);
  JetBytes file(written);
  std::size_t definition = 0;
  const std::vector<std::size_t> pages = file.TablePages(3, definition);
  ASSERT_GT(pages.size(), 20u);
  const auto move = [&](std::size_t from, unsigned r, std::size_t to) {
    const std::size_t start = file.Start(from, r), size = file.End(from, r) - start;
    const unsigned count = file.U16(to + 12);
    const std::size_t at = file.Start(to, count - 1) - size;  // below the page's last row
    ASSERT_GE(at, to + 14 + 2 * (count + 1));
    file.bytes.replace(at, size, file.bytes, start, size);
    file.Set16(to + 14 + 2 * count, static_cast<unsigned>(at - to) | 0x8000);
    file.Set16(to + 12, count + 1);
    file.Set32(start, static_cast<unsigned>(to / 4096) << 8 | count);
    file.Set16(from + 14 + 2 * r, file.U16(from + 14 + 2 * r) | 0x4000);
  };
  move(pages[10], 0, pages.back());
  move(pages[10], 3, pages.back());
  move(pages[11], 5, pages.back());
  const int gone = static_cast<int>(file.U32(file.Start(pages[12], 2) + 2));
  move(pages[12], 2, pages.back());
  file.Set16(pages[12] + 14 + 4, file.U16(pages[12] + 14 + 4) | 0x8000);  // and then deleted
  file.Set32(definition + 16, file.U32(definition + 16) - 1);
  const std::filesystem::path moved = folder.path() / "notes-moved.mdb";
  file.Write(moved);
  const std::filesystem::path without = folder.path() / "notes-without.mdb";
  mkmdb::WriteDatabase(Description({gone}, false), without);

  EXPECT_EQ(Rows(moved), Rows(without));
}

TEST(TablePages, MemoValuesAreReadWhereverTheyLie) {
  mdb_files::TempFolder folder;
  const std::filesystem::path mdb = folder.path() / "memo.mdb";
  mkmdb::WriteDatabase(Description({}, true), mdb);
  const std::string rows = Rows(mdb);
  EXPECT_EQ(std::count(rows.begin(), rows.end(), '\n'), kNotes);
  EXPECT_NE(rows.find("64000|Anmerkung 64000 zu den Lieferantenverträgen, Abschnitt 77, ausführlich begründet und mit allen "
                      "Anlagen|0|"), std::string::npos);
}

}  // namespace
