// The sealed page files behave as the files SQLite expects: bytes come back as written at any
// offset, the end reads as zeros, pages a full disk refuses are kept, and a database larger than
// its cache answers as one held in memory.
#include "sealed_pages_vfs.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "file_size_limit.h"

namespace {

using ado::detail::SealedPagesVfs;

struct Closer {
  void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
using Database = std::unique_ptr<sqlite3, Closer>;

Database Open(const char* vfs) {
  sqlite3* raw = nullptr;
  const int rc = sqlite3_open_v2(vfs ? "copy" : ":memory:", &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, vfs);
  Database db(raw);
  EXPECT_EQ(rc, SQLITE_OK);
  return db;
}

sqlite3_file* MainFile(sqlite3* db) {
  sqlite3_file* file = nullptr;
  EXPECT_EQ(sqlite3_file_control(db, "main", SQLITE_FCNTL_FILE_POINTER, &file), SQLITE_OK);
  return file;
}

std::vector<unsigned char> Bytes(std::size_t size, unsigned seed) {
  std::vector<unsigned char> bytes(size);
  std::mt19937 rng(seed);
  for (auto& b : bytes) b = static_cast<unsigned char>(rng());
  return bytes;
}

int Write(sqlite3_file* file, const std::vector<unsigned char>& bytes, sqlite3_int64 at) {
  return file->pMethods->xWrite(file, bytes.data(), static_cast<int>(bytes.size()), at);
}

std::vector<unsigned char> Read(sqlite3_file* file, std::size_t size, sqlite3_int64 at, int expected_rc = SQLITE_OK) {
  std::vector<unsigned char> bytes(size, 0xEE);
  EXPECT_EQ(file->pMethods->xRead(file, bytes.data(), static_cast<int>(size), at), expected_rc);
  return bytes;
}

std::vector<unsigned char> Slice(const std::vector<unsigned char>& bytes, std::size_t from, std::size_t size) {
  return {bytes.begin() + static_cast<std::ptrdiff_t>(from), bytes.begin() + static_cast<std::ptrdiff_t>(from + size)};
}

TEST(SealedPagesVfs, BytesComeBackAsWrittenAtAnyOffset) {
  ASSERT_NE(SealedPagesVfs(), nullptr);
  const Database db = Open(SealedPagesVfs());
  sqlite3_file* file = MainFile(db.get());
  ASSERT_NE(file, nullptr);
  // Across three pieces, starting and ending inside one; then a part of it written again.
  const auto first = Bytes(10000, 1), again = Bytes(300, 2);
  ASSERT_EQ(Write(file, first, 100), SQLITE_OK);
  ASSERT_EQ(Write(file, again, 4000), SQLITE_OK);
  auto expected = first;
  std::copy(again.begin(), again.end(), expected.begin() + 3900);
  sqlite3_int64 size = 0;
  ASSERT_EQ(file->pMethods->xFileSize(file, &size), SQLITE_OK);
  EXPECT_EQ(size, 10100);

  struct Case {
    std::size_t at, size;
  };
  for (const Case c : {Case{100, 10000}, Case{100, 1}, Case{4095, 2}, Case{4096, 4096}, Case{5000, 5100}}) {
    SCOPED_TRACE(c.at);
    EXPECT_EQ(Read(file, c.size, static_cast<sqlite3_int64>(c.at)), Slice(expected, c.at - 100, c.size));
  }
  EXPECT_EQ(Read(file, 100, 0), std::vector<unsigned char>(100, 0));  // never written

  // Past the end: a short read, the rest zeros.
  auto tail = Read(file, 200, 10000, SQLITE_IOERR_SHORT_READ);
  EXPECT_EQ(Slice(tail, 0, 100), Slice(expected, 9900, 100));
  EXPECT_EQ(Slice(tail, 100, 100), std::vector<unsigned char>(100, 0));

  // Cut, then grown again: what lay beyond the cut reads as zeros.
  ASSERT_EQ(file->pMethods->xTruncate(file, 5000), SQLITE_OK);
  ASSERT_EQ(Write(file, Bytes(10, 3), 9000), SQLITE_OK);
  EXPECT_EQ(Read(file, 4000, 5000), std::vector<unsigned char>(4000, 0));
  EXPECT_EQ(Read(file, 100, 4900), Slice(expected, 4800, 100));
}

TEST(SealedPagesVfs, PagesTheDiskRefusesStayInMemory) {
  const Database db = Open(SealedPagesVfs());
  sqlite3_file* file = MainFile(db.get());
  ASSERT_NE(file, nullptr);
  const auto before = Bytes(4096, 4), refused = Bytes(8192, 5), again = Bytes(100, 6);
  ASSERT_EQ(Write(file, before, 0), SQLITE_OK);
  {
    const test_support::FileSizeLimit limit(8192);
    EXPECT_EQ(Write(file, refused, 8192), SQLITE_OK);
  }
  EXPECT_EQ(Write(file, again, 12000), SQLITE_OK);  // into a piece held in memory
  auto expected = refused;
  std::copy(again.begin(), again.end(), expected.begin() + (12000 - 8192));
  EXPECT_EQ(Read(file, 4096, 0), before);
  EXPECT_EQ(Read(file, 8192, 8192), expected);
}

// More rows than the cache holds pages, read back in an order of their own through an index.
TEST(SealedPagesVfs, ADatabaseLargerThanItsCacheAnswersAsInMemory) {
  const auto fill = [](sqlite3* db) {
    ASSERT_EQ(sqlite3_exec(db,
                           "PRAGMA cache_size = -64; BEGIN; CREATE TABLE t (k INTEGER, name TEXT);"
                           "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 20000) "
                           "INSERT INTO t SELECT (i * 7919) % 20011, 'a file name of some length, number ' || i FROM n;"
                           "CREATE INDEX t_k ON t (k); COMMIT;",
                           nullptr, nullptr, nullptr),
              SQLITE_OK)
        << sqlite3_errmsg(db);
  };
  const auto rows = [](sqlite3* db) {
    std::string all;
    sqlite3_stmt* statement = nullptr;
    EXPECT_EQ(sqlite3_prepare_v2(db, "SELECT k, name FROM t WHERE k BETWEEN 100 AND 19000 ORDER BY k", -1, &statement,
                                 nullptr),
              SQLITE_OK);
    while (sqlite3_step(statement) == SQLITE_ROW) {
      all += std::to_string(sqlite3_column_int64(statement, 0)) + ' ';
      all += reinterpret_cast<const char*>(sqlite3_column_text(statement, 1));
      all += '\n';
    }
    sqlite3_finalize(statement);
    return all;
  };
  const Database on_disk = Open(SealedPagesVfs()), in_memory = Open(nullptr);
  fill(on_disk.get());
  fill(in_memory.get());
  sqlite3_int64 size = 0;
  sqlite3_file* file = MainFile(on_disk.get());
  ASSERT_EQ(file->pMethods->xFileSize(file, &size), SQLITE_OK);
  EXPECT_GT(size, 64 * 1024 * 8);  // far more than the cache
  const std::string expected = rows(in_memory.get());
  EXPECT_GT(expected.size(), std::size_t{500000});
  EXPECT_EQ(rows(on_disk.get()), expected);
}

}  // namespace
