// What the description format accepts, read back through libmdb: rows by position and by name,
// omitted columns, comments, continuation lines, quoting, letter case, includes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/value.h"
#include "jet_file_reader.h"
#include "mkmdb/mkmdb.h"
#include "test_support.h"

namespace mkmdb_test {
namespace {

using common::Null;
using common::Value;

struct FormatCase {
  std::string title;
  std::string description;
  // Cells stand in the order of the column definitions, however the row statement ordered them.
  std::vector<std::vector<Value>> rows;  // expected rows of table T
};

void PrintTo(const FormatCase& c, std::ostream* os) { *os << c.title; }

Value I(std::int64_t v) { return v; }
Value S(const char* v) { return std::string(v); }

// Expected rows list Id, Name, Flag and Figure in this order.
const std::string kT =
    "table T\n  column Id long\n  column Name text(20)\n  column Flag yesno\n  column Figure double\n";

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"  // GCC 12 false positive on variant copies
// A column that a row leaves out reads back as Null, except for a yes/no column, which reads back
// as false. So the bare "row T" gives Null, Null, false, Null. An unquoted null in any letter case
// is Null, while a quoted one is the text null. In "row T 1 yes no" the place decides the meaning:
// yes lands in the text column Name and stays a word, and no lands in Flag and becomes false.
std::vector<FormatCase> Cases() {
  return {
      {"PositionalRowsLeaveTheRestNullOrNo", kT + "row T 1 a yes 2.5\nrow T 2 b\nrow T\n",
       {{I(1), S("a"), true, 2.5}, {I(2), S("b"), false, Null{}}, {Null{}, Null{}, false, Null{}}}},
      {"NamedValuesInAnyOrderAndCase", kT + "row t figure=-1e3 FLAG=Yes id=7\n",
       {{I(7), Null{}, true, -1000.0}}},
      {"PositionalThenNamed", kT + "row T 3 Figure=0.25 Flag=true\n", {{I(3), Null{}, true, 0.25}}},
      {"NullWordAndQuotedNullText", kT + "row T NULL \"null\" FALSE Null\nrow T 1 Name=null\n",
       {{Null{}, S("null"), false, Null{}}, {I(1), Null{}, false, Null{}}}},
      {"BareWordsAreTextInTextColumns", kT + "row T 1 yes no\nrow T 2 1033 NO\n",
       {{I(1), S("yes"), false, Null{}}, {I(2), S("1033"), false, Null{}}}},
      {"Comments", "# heading\n" + kT + "  # indented comment\nrow T 1 \"a # b\" yes # trailing comment\n",
       {{I(1), S("a # b"), true, Null{}}}},
      {"ContinuationLines", kT + "row T 1 \\\n  \"two\" \\   # note\n  yes\nrow T 2\n",
       {{I(1), S("two"), true, Null{}}, {I(2), Null{}, false, Null{}}}},
      {"BackslashInsideAWordIsText", kT + "row T 1 C:\\dir\\\n", {{I(1), S("C:\\dir\\"), false, Null{}}}},
      {"QuotingRules",
       kT + "row T 1 \"say \"\"hi\"\"\"\nrow T 2 Name=\"a = b\"\nrow T 3 \"\"\nrow T 4 'single'\n",
       {{I(1), S("say \"hi\""), false, Null{}},
        {I(2), S("a = b"), false, Null{}},
        {I(3), S(""), false, Null{}},
        {I(4), S("'single'"), false, Null{}}}},
      {"KeywordsIgnoreLetterCase", "TABLE T\nColumn Id LONG\ncolumn Name TEXT(20)\ncolumn Flag YesNo\n"
                                   "column Figure Double\nROW T 1\n",
       {{I(1), Null{}, false, Null{}}}},
      {"ByteOrderMarkAndWindowsLineEnds", "\xEF\xBB\xBFtable T\r\ncolumn Id long\r\ncolumn Name text(20)\r\n"
                                          "column Flag yesno\r\ncolumn Figure double\r\nrow T 1 \"x\"\r\n",
       {{I(1), S("x"), false, Null{}}}},
      {"TextAtItsColumnSize", kT + "row T 1 \"12345678901234567890\"\nrow T 2 \"ÄÖÜäöüßéèêàâçñ日本語漢字\"\n",
       {{I(1), S("12345678901234567890"), false, Null{}}, {I(2), S("ÄÖÜäöüßéèêàâçñ日本語漢字"), false, Null{}}}},
      {"NumberForms", kT + "row T -0 Figure=1E-3\nrow T 12 Figure=-.5\n",
       {{I(0), Null{}, false, 0.001}, {I(12), Null{}, false, -0.5}}},
  };
}
#pragma GCC diagnostic pop

class DescriptionFormat : public ::testing::TestWithParam<FormatCase> {};

TEST_P(DescriptionFormat, ReadsBackAsWritten) {
  const FormatCase& c = GetParam();
  ScratchDir dir;
  const auto mdb = dir / "f.mdb";
  mkmdb::WriteDatabase(c.description, mdb);
  // Reads the finished file through another library than the one that wrote it, so an error made
  // alike in writing and reading cannot cancel itself out.
  const ReadTable t = ReadJetTable(mdb, "T");
  EXPECT_EQ(t.rows, c.rows);
}

INSTANTIATE_TEST_SUITE_P(Cases, DescriptionFormat, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<FormatCase>& info) { return info.param.title; });

TEST(DescriptionIncludes, FindLocalFilesFirstThenTheSharedSchema) {
  ScratchDir dir;
  std::filesystem::create_directory(dir / "sub");
  WriteFileBytes(dir / "sub" / "extra.desc", "table Extra\n  column Note memo\nrow Extra \"from sub\"\n");
  // The folder has no project-schema.desc, so the first include falls back to the shared schema
  // directory, while sub/extra.desc is found beside main.desc. The last row writes extra in lower
  // case and still reaches the table Extra.
  WriteFileBytes(dir / "main.desc",
                "include \"project-schema.desc\"\ninclude \"sub/extra.desc\"\n"
                "row MainProject \"Demo\" 1033 DEFAULT\nrow extra \"from main\"\n");
  std::vector<std::filesystem::path> files;
  mkmdb::WriteDatabaseFromFile(dir / "main.desc", dir / "p.mdb", files);

  ASSERT_EQ(files.size(), 3u);
  // The list follows the order of the include statements after its first entry.
  EXPECT_EQ(files[1], mkmdb::SchemaDirectory() / "project-schema.desc");
  EXPECT_EQ(files[2], dir / "sub" / "extra.desc");
  const std::vector<std::string> expected = {"MainProject",  "Languages",    "Component",      "File", "LangComp",
                                             "LangCompFile", "AnalysisData", "VantorSettings", "Extra"};
  // Tables keep the order in which they were defined: those of the shared schema first, then Extra
  // from the second include.
  EXPECT_EQ(ReadUserTableNames(dir / "p.mdb"), expected);
  // The row inside the included file comes first, because an include is read at the place where it
  // stands.
  EXPECT_EQ(ReadJetTable(dir / "p.mdb", "Extra").rows,
            (std::vector<std::vector<Value>>{{S("from sub")}, {S("from main")}}));
  EXPECT_EQ(ReadJetTable(dir / "p.mdb", "MainProject").rows,
            (std::vector<std::vector<Value>>{{S("Demo"), I(1033), S("DEFAULT")}}));
}

TEST(DescriptionIncludes, ALocalFileShadowsTheSharedSchema) {
  ScratchDir dir;
  // Has the same name as the shared schema but defines a different table. If the shared one were
  // taken instead, the row for Mine would name an unknown table and the write would throw.
  WriteFileBytes(dir / "project-schema.desc", "table Mine\n  column A long\n");
  WriteFileBytes(dir / "main.desc", "include \"project-schema.desc\"\nrow Mine 1\n");
  mkmdb::WriteDatabaseFromFile(dir / "main.desc", dir / "p.mdb");
  EXPECT_EQ(ReadUserTableNames(dir / "p.mdb"), std::vector<std::string>{"Mine"});
}

}  // namespace
}  // namespace mkmdb_test
