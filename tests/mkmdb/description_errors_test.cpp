// Faults in a description: the message names the line and what is wrong, and no output file is
// written (an existing one stays as it was, no temporary file is left).
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "command_line.h"
#include "mkmdb/mkmdb.h"
#include "test_support.h"

namespace mkmdb_test {
namespace {

struct ErrorCase {
  std::string title;
  std::string description;
  // Counted from 1 over the whole description, with comments and empty lines included.
  int line;
  std::string message;  // a part of the message
};

// GoogleTest finds this by argument-dependent lookup and prints the short title instead of the raw
// bytes of the case.
void PrintTo(const ErrorCase& c, std::ostream* os) { *os << c.title; }

std::string Repeat(const std::string& s, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += s;
  return out;
}

std::string OversizedRow() {
  std::string d = "table Wide\n";
  for (int c = 0; c < 10; ++c) d += "column T" + std::to_string(c) + " text\n";
  d += "row Wide";
  for (int c = 0; c < 10; ++c) d += " \"" + Repeat("語", 255) + "\"";
  return d + "\n";
}

std::string ManyRowsThenAFault() {
  std::string d = "table T\ncolumn A long\ncolumn B text\n";
  for (int r = 0; r < 5000; ++r) d += "row T " + std::to_string(r) + " \"row number " + std::to_string(r) + "\"\n";
  return d + "row T oops\n";
}

const std::string kT = "table T\ncolumn A long\ncolumn B yesno\ncolumn C text(3)\ncolumn D double\n";

std::vector<ErrorCase> Cases() {
  // The limits are tried one step beyond: text(256), 2147483648 where a Long Integer ends at
  // 2147483647, and a password of 21 characters. In SurrogatePairCountsTwice the text has three
  // code points, but the emoji takes two UTF-16 units, which gives 4 against a size of 3.
  // ColumnGivenTwice fills A by position and then names it as a, since letter case is ignored.
  // InvalidUtf8 has 0xC3, which opens a two-byte sequence, followed by 0x28, which cannot continue
  // one.
  return {
      {"UnknownStatement", "tabel T\n", 1, "unknown statement 'tabel'"},
      {"ColumnOutsideTable", "# start\ncolumn A long\n", 2, "column outside a table definition"},
      {"ColumnAfterRows", kT + "row T 1\ncolumn E long\n", 7, "column outside a table definition"},
      {"UnknownType", "table T\ncolumn A integer\n", 2, "unknown column type 'integer'"},
      {"TextTooWide", "table T\ncolumn A text(256)\n", 2, "unknown column type 'text(256)'"},
      {"ColumnTwiceIgnoringCase", "table T\ncolumn Id long\ncolumn ID double\n", 3, "column 'ID' appears twice"},
      {"TableWithoutColumns", "table T\n\ntable U\ncolumn A long\n", 1, "table 'T' has no columns"},
      {"TableTwice", "table T\ncolumn A long\ntable t\ncolumn B long\n", 3, "table 't' is defined twice"},
      {"SystemTableName", "table MSysThings\ncolumn A long\n", 1, "kept for Jet's system tables"},
      {"BadTableName", "table 1st\ncolumn A long\n", 1, "bad table name '1st'"},
      {"RowOfUnknownTable", kT + "row U 1\n", 6, "unknown table 'U'"},
      {"MoreValuesThanColumns", kT + "row T 1 no abc 2.5 9\n", 6, "more values than table 'T' has columns (4)"},
      {"NotAWholeNumber", kT + "row T x3\n", 6, "column 'A' of table 'T': 'x3' is not a whole number"},
      {"FractionForLong", kT + "row T 1.5\n", 6, "'1.5' is not a whole number"},
      {"LongOutOfRange", kT + "row T 2147483648\n", 6, "outside the Long Integer range"},
      {"NotANumber", kT + "row T D=1.2.3\n", 6, "column 'D' of table 'T': '1.2.3' is not a number"},
      {"InfinityIsNotANumber", kT + "row T D=inf\n", 6, "'inf' is not a number"},
      {"QuotedNumber", kT + "row T \"12\"\n", 6, "a number is written without quotes"},
      {"NullYesNo", kT + "row T 1 null\n", 6, "a Yes/No column cannot be Null"},
      {"BadYesNo", kT + "row T 1 maybe\n", 6, "'maybe' is not yes, no, true or false"},
      {"TextTooLong", kT + "row T C=abcd\n", 6, "the text has 4 characters, more than the column's 3"},
      {"SurrogatePairCountsTwice", kT + "row T C=ab😀\n", 6, "the text has 4 characters"},
      {"UnknownNamedColumn", kT + "row T Nope=1\n", 6, "table 'T' has no column 'Nope'"},
      {"ColumnGivenTwice", kT + "row T 1 a=2\n", 6, "column 'A' is given twice"},
      {"PositionalAfterNamed", kT + "row T B=yes 1\n", 6, "a value by position after a NAME=VALUE one"},
      {"UnclosedQuote", kT + "row T 1 no \"abc\n", 6, "a quoted text is not closed"},
      {"TextAfterClosingQuote", kT + "row T 1 no \"ab\"c\n", 6, "a blank must follow the closing quote"},
      {"QuoteInsideBareWord", kT + "row T 1 no ab\"c\"\n", 6, "a quote inside a bare word"},
      {"EqualsInBareText", kT + "row T 1 no a+b=c\n", 6, "the part before '=' must be a column name"},
      {"NoValueAfterEquals", kT + "row T A=\n", 6, "no value after 'A='"},
      {"PasswordTooLong", "password \"abcdefghijklmnopqrstu\"\n", 1, "the password has 21 characters"},
      {"PasswordTwice", "password a\n\npassword b\n", 3, "the password is given twice (first at description:1)"},
      {"IncludeMissing", "include \"no-such-file.desc\"\n", 1, "include file 'no-such-file.desc' not found"},
      {"InvalidUtf8", kT + "row T C=\"\xC3\x28\"\n", 6, "the text is not valid UTF-8"},
      {"OversizedRow", OversizedRow(), 12, "a Jet row must fit one page"},
      {"FaultOnAContinuationLine", kT + "row T 1 \\\n   no \\\n   abc x\n", 8, "'x' is not a number"},
      {"FaultAfterThousandsOfRows", ManyRowsThenAFault(), 5004, "'oops' is not a whole number"},
  };
}

class BadDescription : public ::testing::TestWithParam<ErrorCase> {};

TEST_P(BadDescription, NamesTheLineAndLeavesNoFile) {
  const ErrorCase& c = GetParam();
  ScratchDir dir;
  const auto out = dir / "out.mdb";
  try {
    mkmdb::WriteDatabase(c.description, out);
    // FAIL returns from the test, so a description that is wrongly accepted is reported under its
    // title. An exception of another type is not caught here and fails the test as well.
    FAIL() << "no error for " << c.title;
  } catch (const mkmdb::DescriptionError& e) {
    EXPECT_EQ(e.line(), c.line) << e.what();
    const std::string what = e.what();
    // rfind with position 0 can match at the start alone, so this checks that the message begins
    // with the file and line.
    EXPECT_EQ(what.rfind("description:" + std::to_string(c.line) + ": ", 0), 0u) << what;
    EXPECT_NE(what.find(c.message), std::string::npos) << what;
  }
  // Checks the whole folder rather than out.mdb, so a temporary file under any name is noticed
  // too.
  EXPECT_TRUE(std::filesystem::is_empty(dir.path())) << "something was left in the output folder";
}

// The titles become test names, so a new case needs a unique one of letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(Cases, BadDescription, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<ErrorCase>& info) { return info.param.title; });

TEST(BadDescriptionFile, KeepsAnExistingOutputAsItWas) {
  ScratchDir dir;
  const auto out = dir / "out.mdb";
  WriteFileBytes(out, "the previous database");
  // The first two lines are good and x on the third is no whole number, so the fault arises once
  // the table has already been defined.
  EXPECT_THROW(mkmdb::WriteDatabase("table T\ncolumn A long\nrow T x\n", out), mkmdb::DescriptionError);
  EXPECT_EQ(ReadFileBytes(out), "the previous database");
  // A default-made directory iterator marks the end, so the distance is the number of entries: 1
  // means that out.mdb is alone in the folder.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);
}

// The message of the fault that writing `description` gives, with its line; empty if none.
std::pair<int, std::string> FaultOf(const std::filesystem::path& description, const std::filesystem::path& out) {
  try {
    mkmdb::WriteDatabaseFromFile(description, out);
  } catch (const mkmdb::DescriptionError& e) {
    return {e.line(), e.what()};
  }
  // Lines count from 1, so 0 cannot be mistaken for a real fault and fails the line checks of the
  // callers.
  return {0, ""};
}

TEST(BadDescriptionFile, NamesTheIncludedFileAndItsLine) {
  ScratchDir dir;
  WriteFileBytes(dir / "schema.desc", "table T\n  column A long\n  column B lnog\n");
  WriteFileBytes(dir / "main.desc", "# fixture\ninclude \"schema.desc\"\nrow T 1\n");
  const auto [line, message] = FaultOf(dir / "main.desc", dir / "out.mdb");
  EXPECT_EQ(line, 3);
  EXPECT_EQ(message, (dir / "schema.desc").string() + ":3: unknown column type 'lnog' (long, double, text, "
                                                       "text(1..255), memo, yesno)");
  EXPECT_FALSE(std::filesystem::exists(dir / "out.mdb"));
}

TEST(BadDescriptionFile, RefusesToIncludeAFolder) {
  ScratchDir dir;
  // The name does exist, so the lookup succeeds and it is the reading that must be refused. The
  // fault is put on the include statement, as a folder has no lines of its own.
  std::filesystem::create_directory(dir / "parts");
  WriteFileBytes(dir / "main.desc", "include parts\n");
  const auto [line, message] = FaultOf(dir / "main.desc", dir / "out.mdb");
  EXPECT_EQ(line, 1);
  EXPECT_EQ(message, (dir / "main.desc").string() + ":1: cannot read include file " + (dir / "parts").string() +
                         ": it is a folder");
}

TEST(BadDescriptionFile, RefusesAnIncludeCycle) {
  ScratchDir dir;
  WriteFileBytes(dir / "a.desc", "include \"b.desc\"\n");
  WriteFileBytes(dir / "b.desc", "table T\ncolumn A long\n\ninclude \"a.desc\"\n");
  const auto [line, message] = FaultOf(dir / "a.desc", dir / "out.mdb");
  EXPECT_EQ(line, 4);
  EXPECT_EQ(message, (dir / "b.desc").string() + ":4: include cycle: " + (dir / "a.desc").string() +
                         " is already being read");
  EXPECT_FALSE(std::filesystem::exists(dir / "out.mdb"));
}

TEST(MkmdbCommand, ReportsTheFaultAndFailsWithoutOutput) {
  ScratchDir dir;
  WriteFileBytes(dir / "bad.desc", "table T\ncolumn A long\nrow T 1\nrow T one\n");
  const auto r = RunCommand({MkmdbCommand(), (dir / "bad.desc").string(), (dir / "out.mdb").string()});
  EXPECT_EQ(r.exit_code, 1);
  // Compares the whole error output, line end included, so nothing else may be printed. The
  // command puts its name before the same message that the library's exception carries.
  EXPECT_EQ(r.err, "mkmdb: " + (dir / "bad.desc").string() +
                       ":4: column 'A' of table 'T': 'one' is not a whole number\n");
  EXPECT_FALSE(std::filesystem::exists(dir / "out.mdb"));
}

TEST(MkmdbCommand, ReportsAMissingDescription) {
  ScratchDir dir;
  const auto r = RunCommand({MkmdbCommand(), (dir / "none.desc").string(), (dir / "out.mdb").string()});
  // A description that cannot be read gives the same exit code as a faulty one; wrong arguments
  // give 2.
  EXPECT_EQ(r.exit_code, 1);
  EXPECT_NE(r.err.find("cannot read description"), std::string::npos) << r.err;
  EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
}

TEST(MkmdbCommand, ShowsUsageForWrongArguments) {
  const auto r = RunCommand({MkmdbCommand(), "only-one-argument"});
  // One argument is too few, as the command needs a description and an output path.
  EXPECT_EQ(r.exit_code, 2);
  EXPECT_NE(r.err.find("usage: mkmdb"), std::string::npos);
}

}  // namespace
}  // namespace mkmdb_test
