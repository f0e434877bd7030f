// How a text is stored: Jet's compressed form (FF FE, then one byte per character with a zero
// high byte, 00 switching between one- and two-byte characters) where it applies and is shorter,
// plain UCS-2 otherwise. A character with a zero low byte forbids compression: it would read as
// a switch.
#include <gtest/gtest.h>

#include <string>

#include "common/value.h"
#include "jet_file_reader.h"
#include "mkmdb/mkmdb.h"
#include "test_support.h"

namespace mkmdb_test {
namespace {

struct StorageCase {
  std::string title;
  std::string text;
  std::string stored_hex;
  bool libmdb_decodes;  // libmdb turns characters outside the BMP into '?'
};

void PrintTo(const StorageCase& c, std::ostream* os) { *os << c.title; }

std::string Hex(const std::string& bytes) {
  static const char digits[] = "0123456789ABCDEF";
  std::string out;
  for (unsigned char b : bytes) {
    if (!out.empty()) out.push_back(' ');
    out.push_back(digits[b >> 4]);
    out.push_back(digits[b & 15]);
  }
  return out;
}

class TextStorage : public ::testing::TestWithParam<StorageCase> {};

TEST_P(TextStorage, StoresTheShorterFormJetReads) {
  const StorageCase& c = GetParam();
  ScratchDir dir;
  const auto mdb = dir / "t.mdb";
  mkmdb::WriteDatabase("table T\ncolumn Txt text\nrow T \"" + c.text + "\"\n", mdb);
  const ReadTable t = ReadJetTable(mdb, "T");
  ASSERT_EQ(t.rows.size(), 1u);
  EXPECT_EQ(Hex(t.stored[0][0]), c.stored_hex);
  if (c.libmdb_decodes) {
    EXPECT_EQ(t.rows[0][0], common::Value(c.text));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TextStorage,
    ::testing::Values(StorageCase{"Ascii", "abc", "FF FE 61 62 63", true},
                      StorageCase{"Latin1", "Ünï", "FF FE DC 6E EF", true},
                      StorageCase{"Japanese", "日本", "E5 65 2C 67", true},
                      StorageCase{"MixedWhereShorter", "abc日本def", "FF FE 61 62 63 00 E5 65 2C 67 00 64 65 66", true},
                      StorageCase{"MixedWhereLonger", "a日", "61 00 E5 65", true},
                      StorageCase{"ZeroLowByte", "一x", "00 4E 78 00", true},
                      StorageCase{"SurrogateWithZeroLowByte", "😀", "3D D8 00 DE", false},
                      StorageCase{"SurrogatesCompressedAround", "𝄞 clef", "FF FE 00 34 D8 1E DD 00 20 63 6C 65 66", false},
                      StorageCase{"LeadingByteOrderMark", "\xEF\xBB\xBF" "ab", "FF FE 00 FF FE 00 61 62", true},
                      StorageCase{"Empty", "", "", true}),
    [](const ::testing::TestParamInfo<StorageCase>& info) { return info.param.title; });

}  // namespace
}  // namespace mkmdb_test
