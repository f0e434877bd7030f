// The database password where Jet 4 keeps it: in the scrambled header area, each byte of its
// UCS-2 form masked with the creation date taken as a 32-bit integer.
#include <gtest/gtest.h>
#include <mdbtools.h>

#include <chrono>
#include <cstring>
#include <string>
#include <vector>

#include "common/utf.h"
#include "mkmdb/mkmdb.h"
#include "test_support.h"

namespace mkmdb_test {
namespace {

struct Header {
  std::vector<unsigned char> page0;  // as libmdb holds it after opening: descrambled
  int code_page;
  long database_key;
  int sort_order;
};

// libmdb descrambles page 0 when it opens a file; the copy taken then is read here.
Header ReadHeaderThroughLibmdb(const std::filesystem::path& mdb) {
  MdbHandle* h = mdb_open(mdb.c_str(), MDB_NOFLAGS);
  if (!h) throw std::runtime_error("libmdb cannot open " + mdb.string());
  // Copies one 4096-byte page and the decoded fields before mdb_close, which frees the buffer and
  // the file data they come from.
  Header header{std::vector<unsigned char>(h->pg_buf, h->pg_buf + 4096), h->f->code_page,
                static_cast<long>(h->f->db_key), h->f->lang_id};
  mdb_close(h);
  return header;
}

class StoredPassword : public ::testing::TestWithParam<std::string> {};

TEST_P(StoredPassword, DecodesFromTheHeaderWithTheCreationDateMask) {
  const std::string password = GetParam();
  ScratchDir dir;
  const auto mdb = dir / "pw.mdb";
  std::string description = "table T\ncolumn A long\n";
  if (!password.empty()) description += "password " + DescriptionQuoted(password) + "\n";
  mkmdb::WriteDatabase(description, mdb);

  const Header h = ReadHeaderThroughLibmdb(mdb);
  EXPECT_EQ(h.page0[0x14], 0x01) << "Jet 4";
  EXPECT_EQ(h.code_page, 1252);
  EXPECT_EQ(h.database_key, 0) << "pages not encoded";
  EXPECT_EQ(h.sort_order, 0x409);

  double created;
  std::memcpy(&created, h.page0.data() + 0x72, sizeof created);
  // 25569 is 1 January 1970 counted in days from 30 December 1899, and 86400 turns seconds into
  // days. The tolerance of 1/24 day is one hour, measured against UTC.
  const double now = 25569.0 + std::chrono::duration<double>(
                                   std::chrono::system_clock::now().time_since_epoch()).count() / 86400.0;
  EXPECT_NEAR(created, now, 1.0 / 24) << "creation date as an automation date";

  // Truncation drops the time of day, so the mask depends on the date alone: 45000.75 becomes
  // 45000, or bytes C8 AF 00 00.
  const auto date = static_cast<std::uint32_t>(static_cast<std::int32_t>(created));
  std::u16string stored;
  for (int i = 0; i < 40; i += 2) {
    // The four date bytes repeat along the password. With 45000 as the date, a leading "s" (73 00)
    // is stored as BB AF, and XOR with C8 AF brings it back.
    const auto lo = static_cast<unsigned char>(h.page0[0x42 + i] ^ (date >> (8 * (i % 4))));
    const auto hi = static_cast<unsigned char>(h.page0[0x42 + i + 1] ^ (date >> (8 * ((i + 1) % 4))));
    stored.push_back(static_cast<char16_t>(lo | hi << 8));
  }
  std::u16string expected = common::Utf8ToUtf16(password);
  // Padding to the full 20 characters (40 bytes) also checks that the unused tail decodes to
  // zeros. A password of 20 characters fills the field and leaves no terminator.
  expected.resize(20, u'\0');
  EXPECT_EQ(stored, expected);
}

// The names are matched to the parameters by position, so a value added to the list below needs a
// name at the same place here.
std::string PasswordCaseName(const ::testing::TestParamInfo<std::string>& info) {
  static const char* const names[] = {"None", "Ascii", "Japanese", "TwentyCharacters", "QuoteSemicolonBlank"};
  return names[info.index];
}

INSTANTIATE_TEST_SUITE_P(Passwords, StoredPassword,
                         ::testing::Values("", "s3cret", "パスワード", "abcdefghijklmnopqrst", "pa\"ss;wo rd"),
                         PasswordCaseName);

TEST(StoredPassword, MdbtoolsStillReadsAProtectedFile) {
  ScratchDir dir;
  const auto mdb = dir / "pw.mdb";
  // libmdb is given no password, yet must still open the file and find the table.
  mkmdb::WriteDatabase("password \"s3cret\"\ntable T\ncolumn A long\nrow T 7\n", mdb);
  MdbHandle* h = mdb_open(mdb.c_str(), MDB_NOFLAGS);
  ASSERT_NE(h, nullptr);
  ASSERT_NE(mdb_read_catalog(h, MDB_TABLE), nullptr);
  MdbTableDef* table = mdb_read_table_by_name(h, const_cast<gchar*>("T"), MDB_TABLE);
  ASSERT_NE(table, nullptr);
  EXPECT_EQ(table->num_rows, 1u);
  mdb_free_tabledef(table);
  mdb_close(h);
}

}  // namespace
}  // namespace mkmdb_test
