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

TEST(TablePages, EveryRowComesThroughPastPagesOfDeletedRows) {
  mdb_files::TempFolder folder;
  const std::filesystem::path written = folder.path() / "notes.mdb";
  mkmdb::WriteDatabase(Description({}, false), written);
  std::ifstream in(written, std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const auto byte = [&](std::size_t at) { return static_cast<unsigned>(static_cast<unsigned char>(bytes[at])); };
  const auto u16 = [&](std::size_t at) { return byte(at) | byte(at + 1) << 8; };
  const auto u32 = [&](std::size_t at) { return u16(at) | u16(at + 2) << 16; };

  // The table's data pages: their rows have its three columns.
  std::vector<std::size_t> pages;
  std::size_t definition = 0;
  for (std::size_t page = 4096; page + 4096 <= bytes.size(); page += 4096) {
    if (bytes[page] != 1 || u16(page + 12) == 0) continue;
    if (u16(page + (u16(page + 14) & 0x1FFF)) != 3) continue;
    pages.push_back(page);
    definition = u32(page + 4) * std::size_t{4096};
  }
  ASSERT_GT(pages.size(), 1100u);
  // Every row of 700 pages in a row, more than are read at once, marked deleted; and the first
  // row of the page after them.
  std::set<int> deleted;
  const auto mark = [&](std::size_t page, unsigned r) {
    const std::size_t slot = page + 14 + 2 * r;
    deleted.insert(static_cast<int>(u32(page + (u16(slot) & 0x1FFF) + 2)));
    bytes[slot + 1] = static_cast<char>(bytes[slot + 1] | 0x80);
  };
  for (std::size_t p = 100; p < 800; ++p) {
    for (unsigned r = 0; r < u16(pages[p] + 12); ++r) mark(pages[p], r);
  }
  mark(pages[800], 0);
  const unsigned rows = u32(definition + 16);
  ASSERT_EQ(rows, static_cast<unsigned>(kNotes));
  for (int i = 0; i < 4; ++i) bytes[definition + 16 + i] = static_cast<char>((rows - deleted.size()) >> (8 * i));
  const std::filesystem::path with_deleted = folder.path() / "notes-deleted.mdb";
  std::ofstream(with_deleted, std::ios::binary) << bytes;
  const std::filesystem::path without = folder.path() / "notes-without.mdb";
  mkmdb::WriteDatabase(Description(deleted, false), without);

  const std::string expected = Rows(without);
  EXPECT_EQ(std::count(expected.begin(), expected.end(), '\n'), kNotes - static_cast<long>(deleted.size()));
  EXPECT_EQ(Rows(with_deleted), expected);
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
