// Databases written by mkmdb, read back by libmdb and by mdbtools' commands: every table,
// column and value must come back exactly.
#include <gtest/gtest.h>

#include <cinttypes>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "command_line.h"
#include "common/value.h"
#include "jet_file_reader.h"
#include "mkmdb/mkmdb.h"
#include "test_support.h"

namespace mkmdb_test {
namespace {

using common::Null;
using common::Value;

// The type text drives the description as well as the type code and the schema wording expected
// back, so a new type needs an entry in both lookup functions below.
struct ColumnSpec {
  std::string name;
  std::string type;  // as a description writes it
};

// A row holds one value per column, in column order. Its variant alternative must be the one the
// reader returns, such as int64 for long, because SameValue compares alternatives before values.
struct TableSpec {
  std::string name;
  std::vector<ColumnSpec> columns;
  std::vector<std::vector<Value>> rows;
};

// The title is also the gtest case name, so it must be unique and made of letters and digits.
struct RoundTripCase {
  std::string title;
  std::vector<TableSpec> tables;
  bool alternate_rows = false;  // rows of the tables interleaved in the description
};

std::string DescribeValue(const Value& v) {
  if (std::holds_alternative<Null>(v)) return "null";
  if (const auto* i = std::get_if<std::int64_t>(&v)) return std::to_string(*i);
  if (const auto* b = std::get_if<bool>(&v)) return *b ? "yes" : "no";
  if (const auto* d = std::get_if<double>(&v)) {
    char buf[40];
    // 17 significant digits bring any finite double back unchanged; 15 would turn
    // 0.30000000000000004 into 0.3. The longest output, such as -1.7976931348623157e+308, has 24
    // characters and fits the buffer.
    std::snprintf(buf, sizeof buf, "%.17g", *d);
    return buf;
  }
  return DescriptionQuoted(std::get<std::string>(v));
}

// Writes the table definitions first and the rows after them, so rows of several tables can be
// mixed freely.
std::string Describe(const RoundTripCase& c) {
  std::string text = "# " + c.title + "\n";
  for (const auto& t : c.tables) {
    text += "table " + t.name + "\n";
    for (const auto& col : t.columns) text += "  column " + col.name + " " + col.type + "\n";
  }
  std::size_t most = 0;
  for (const auto& t : c.tables) most = std::max(most, t.rows.size());
  const auto row_line = [](const TableSpec& t, const std::vector<Value>& row) {
    std::string line = "row " + t.name;
    for (const auto& v : row) line += " " + DescribeValue(v);
    return line + "\n";
  };
  // Takes row 0 of each table, then row 1 of each, and so on up to the longest table; a shorter
  // table drops out once its rows are used up.
  if (c.alternate_rows) {
    for (std::size_t r = 0; r < most; ++r) {
      for (const auto& t : c.tables) {
        if (r < t.rows.size()) text += row_line(t, t.rows[r]);
      }
    }
  } else {
    for (const auto& t : c.tables) {
      for (const auto& row : t.rows) text += row_line(t, row);
    }
  }
  return text;
}

int ExpectedTypeCode(const std::string& type) {
  if (type == "long") return 0x04;
  if (type == "double") return 0x07;
  if (type == "memo") return 0x0C;
  if (type == "yesno") return 0x01;
  return 0x0A;  // text, text(N)
}

std::string ExpectedSchemaType(const std::string& type) {
  if (type == "long") return "Long Integer";
  if (type == "double") return "Double";
  if (type == "memo") return "Memo/Hyperlink";
  if (type == "yesno") return "Boolean";
  if (type == "text") return "Text (255)";
  // Cuts the length out of text(N): for "text(40)", 8 characters long, substr(5, 2) gives "40".
  // Any type not matched above must have this form.
  return "Text (" + type.substr(5, type.size() - 6) + ")";
}

// Comparing the alternatives first keeps an integer 1 from passing for a double 1.0 or a Yes.
// Doubles are compared as bytes because == treats -0.0 and 0.0 as equal.
bool SameValue(const Value& expected, const Value& actual) {
  if (expected.index() != actual.index()) return false;
  if (const auto* d = std::get_if<double>(&expected)) {
    const double a = std::get<double>(actual);
    return std::memcmp(d, &a, sizeof a) == 0;  // bit for bit, -0.0 included
  }
  return expected == actual;
}

// mdb-export prints Null (and, unable to tell them apart, the empty text) as the -0 marker,
// doubles with 16 significant digits, Yes/No as 1 and 0, texts quoted.
void ExpectExportedCell(const Value& expected, const CsvCell& cell, const std::string& where) {
  if (std::holds_alternative<Null>(expected) ||
      (std::holds_alternative<std::string>(expected) && std::get<std::string>(expected).empty())) {
    // The missing quotes tell the marker from a real text that reads NULL.
    EXPECT_FALSE(cell.quoted) << where;
    EXPECT_EQ(cell.text, "NULL") << where;
  } else if (const auto* i = std::get_if<std::int64_t>(&expected)) {
    EXPECT_EQ(cell.text, std::to_string(*i)) << where;
  } else if (const auto* b = std::get_if<bool>(&expected)) {
    EXPECT_EQ(cell.text, *b ? "1" : "0") << where;
  } else if (const auto* d = std::get_if<double>(&expected)) {
    char sixteen[40];
    // Rounds the expected value as mdb-export does, then parses both sides so that the notation
    // doesn't matter. 0.30000000000000004 is compared as 0.3. The largest double rounds up to
    // 1.797693134862316e+308, which parses as infinity on both sides and still matches.
    std::snprintf(sixteen, sizeof sixteen, "%.16g", *d);
    EXPECT_EQ(std::strtod(cell.text.c_str(), nullptr), std::strtod(sixteen, nullptr)) << where << " " << cell.text;
  } else {
    EXPECT_TRUE(cell.quoted) << where;
    EXPECT_EQ(cell.text, std::get<std::string>(expected)) << where;
  }
}

std::string Repeat(const std::string& s, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += s;
  return out;
}

// Rows for these columns must give long, double, text, memo and yesno values in this order.
const std::vector<ColumnSpec> kEveryType = {
    {"L", "long"}, {"D", "double"}, {"T", "text(40)"}, {"M", "memo"}, {"B", "yesno"}};

// GCC 12 takes the Value copies out of these initializer lists for maybe-uninitialized reads
// (a false positive of its variant analysis).
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
std::vector<RoundTripCase> Cases() {
  std::vector<RoundTripCase> cases;
  cases.push_back({"EmptyTable", {{"Empty", kEveryType, {}}}});
  cases.push_back({"OneRow", {{"One", kEveryType, {{std::int64_t{42}, 2.5, std::string("forty-two"),
                                                     std::string("a memo"), true}}}}});
  // The Yes/No column gets false beside the nulls because it cannot hold Null. The last row sets
  // Yes while the other columns are null, so a mix-up of mask bits would show.
  cases.push_back({"NullInEveryType",
                   {{"Nulls", kEveryType,
                     {{Null{}, Null{}, Null{}, Null{}, false},
                      {std::int64_t{1}, 1.0, std::string("after the nulls"), std::string("m"), true},
                      {Null{}, Null{}, Null{}, Null{}, true}}}}});
  cases.push_back({"UnicodeText",
                   {{"Texts",
                     {{"Id", "long"}, {"Txt", "text"}},
                     {{std::int64_t{1}, std::string("日本語のテキスト")},
                      {std::int64_t{2}, std::string("O'Neil")},
                      {std::int64_t{3}, std::string("Ünïcødé ÄÖÜß àçéñ")},
                      {std::int64_t{4}, std::string("abc日本def")},
                      {std::int64_t{5}, std::string("一 starts with U+4E00, whose low byte is zero")},
                      {std::int64_t{6}, std::string("Āā and the ideographic space\u3000here")},
                      {std::int64_t{8}, std::string("")},
                      {std::int64_t{9}, std::string("say \"hi\" # not a comment = not a name")},
                      {std::int64_t{10}, Repeat("語", 255)},
                      {std::int64_t{11}, Repeat("x", 255)},
                      {std::int64_t{12}, std::string("\xEF\xBB\xBFstarts with U+FEFF")}}}}});
  {
    // Ten flags need more than one byte of null mask. The formula varies the pattern by row and
    // column: in row 6, F1 gives 3 + 1 = 4, even, so yes, while F2 gives 1 + 2 = 3, so no.
    TableSpec flags{"Flags", {}, {}};
    for (int c = 0; c < 10; ++c) flags.columns.push_back({"F" + std::to_string(c), "yesno"});
    for (int r = 0; r < 12; ++r) {
      std::vector<Value> row;
      for (int c = 0; c < 10; ++c) row.push_back(((r >> (c % 4)) + c) % 2 == 0);
      flags.rows.push_back(row);
    }
    // The two uniform rows add a mask with all flags set and one with none set.
    flags.rows.push_back(std::vector<Value>(10, true));
    flags.rows.push_back(std::vector<Value>(10, false));
    cases.push_back({"BooleansBothWays", {flags}});
  }
  // Covers both ends of the 32-bit range, the largest and smallest doubles and a negative zero.
  // 65536 and -65536 have a zero low half, so swapped or dropped halves would show.
  cases.push_back({"NegativeAndLargeNumbers",
                   {{"Numbers",
                     {{"L", "long"}, {"D", "double"}},
                     {{std::int64_t{INT32_MIN}, -1.7976931348623157e308},
                      {std::int64_t{INT32_MAX}, 1.7976931348623157e308},
                      {std::int64_t{-1}, -0.0},
                      {std::int64_t{0}, 4.9406564584124654e-324},
                      {std::int64_t{65536}, 0.1},
                      {std::int64_t{-65536}, 0.30000000000000004},
                      {std::int64_t{1000000007}, -123456789.125}}}}});
  {
    TableSpec many{"Many", {{"Id", "long"}, {"Name", "text(30)"}, {"Half", "double"}, {"Third", "yesno"}}, {}};
    // At no more than 255 rows a page, 20000 rows need at least 79 pages. Halves are exact in
    // binary.
    for (int r = 0; r < 20000; ++r) {
      many.rows.push_back({std::int64_t{r}, "Row " + std::to_string(r), r * 0.5, r % 3 == 0});
    }
    cases.push_back({"TwentyThousandRowsOverManyPages", {many}});
  }
  {
    TableSpec wide{"Wide", {{"AnalysisID", "long"}}, {}};
    for (int c = 0; c < 37; ++c) wide.columns.push_back({"Figure" + std::to_string(c), "double"});
    wide.columns.push_back({"Label", "text(20)"});
    wide.columns.push_back({"Flag", "yesno"});
    for (int r = 0; r < 600; ++r) {
      std::vector<Value> row{std::int64_t{r}};
      // Nulls move one column to the left with each row, on every seventh figure: row 0 has them
      // at columns 0, 7, 14, 21, 28 and 35. Elsewhere the value encodes its place, so row 1,
      // column 2 holds 100.5.
      for (int c = 0; c < 37; ++c) row.push_back((r + c) % 7 == 0 ? Value(Null{}) : Value(r * 100.0 + c / 4.0));
      row.push_back(r % 5 == 0 ? Value(Null{}) : Value("L" + std::to_string(r)));
      row.push_back(r % 2 == 1);
      wide.rows.push_back(row);
    }
    cases.push_back({"FortyColumns", {wide}});
  }
  {
    // Over 472 pages: the table's usage map needs map pages of its own.
    TableSpec big{"Big", {}, {}};
    // 40 doubles take 320 bytes, so a 4096-byte page holds at most 12 rows, and 6000 rows need at
    // least 500 pages. Fewer columns or rows could bring the table back under the 472.
    for (int c = 0; c < 40; ++c) big.columns.push_back({"D" + std::to_string(c), "double"});
    for (int r = 0; r < 6000; ++r) {
      std::vector<Value> row;
      for (int c = 0; c < 40; ++c) row.push_back(r + c * 0.001);
      big.rows.push_back(row);
    }
    cases.push_back({"TableBeyondAnInlineUsageMap", {big}});
  }
  {
    // Rows so small that the page's row limit (255), not its space, starts the next page.
    TableSpec tiny{"Tiny", {{"N", "long"}}, {}};
    // 1000 rows at 255 a page fill three pages and leave 235 rows for a fourth.
    for (int r = 0; r < 1000; ++r) tiny.rows.push_back({std::int64_t{r * 7}});
    cases.push_back({"TinyRowsUpToThePageRowLimit", {tiny}});
  }
  {
    // 255 columns with long names: the table definition continues over several pages.
    TableSpec widest{"Widest", {}, {}};
    const char* const types[] = {"long", "yesno", "double", "text(4)", "yesno"};
    for (int c = 0; c < 255; ++c) {
      char name[64];
      // Each name has 36 characters, or 72 bytes in UCS-2, so 255 names alone take 18360 bytes,
      // more than four pages.
      std::snprintf(name, sizeof name, "A_rather_long_column_name_number_%03d", c);
      widest.columns.push_back({name, types[c % 5]});
    }
    for (int r = 0; r < 20; ++r) {
      std::vector<Value> row;
      for (int c = 0; c < 255; ++c) {
        // The cases must follow the order of the types array: 0 is long, 1 and 4 are yesno, 2 is
        // double and 3 is text(4). The longest text is three characters, such as "t98", and fits.
        switch (c % 5) {
          case 0: row.push_back(std::int64_t{r * 1000 + c}); break;
          case 1:
          case 4: row.push_back((r + c) % 3 == 0); break;
          case 2: row.push_back(r % 4 == 0 ? Value(Null{}) : Value(c + r / 10.0)); break;
          default: row.push_back("t" + std::to_string(c % 100)); break;
        }
      }
      widest.rows.push_back(row);
    }
    cases.push_back({"TwoHundredFiftyFiveColumns", {widest}});
  }
  {
    // More tables than one page of usage maps holds.
    RoundTripCase many_tables{"FortyTables", {}};
    for (int t = 0; t < 40; ++t) {
      many_tables.tables.push_back({"Table" + std::to_string(t), {{"N", "long"}, {"S", "text(8)"}},
                                    {{std::int64_t{t}, "t" + std::to_string(t)}}});
    }
    cases.push_back(many_tables);
  }
  // The sizes run from inline to several pages: 3000 Japanese characters take 6000 bytes, and
  // 10000 digits exceed a 4096-byte page even at one byte each.
  cases.push_back({"Memos",
                   {{"Memos",
                     {{"Id", "long"}, {"Body", "memo"}},
                     {{std::int64_t{1}, std::string("inline")},
                      {std::int64_t{2}, std::string("")},
                      {std::int64_t{3}, Repeat("abcdefghij", 100)},
                      {std::int64_t{4}, Repeat("長い", 1500)},
                      {std::int64_t{5}, Repeat("0123456789", 1000)},
                      {std::int64_t{6}, Null{}},
                      {std::int64_t{7}, Repeat("é", 1024)}}}}});
  {
    // The final true interleaves the rows, so both tables grow at the same time and their pages
    // must be kept apart. Every fiftieth Beta row carries a memo of 150 characters, which makes 40
    // memos among the nulls.
    TableSpec a{"Alpha", {{"N", "long"}, {"S", "text(10)"}}, {}};
    TableSpec b{"Beta", {{"X", "double"}, {"M", "memo"}}, {}};
    for (int r = 0; r < 2000; ++r) {
      a.rows.push_back({std::int64_t{r}, "a" + std::to_string(r)});
      b.rows.push_back({r / 8.0, r % 50 == 0 ? Value(Repeat("memo ", 30)) : Value(Null{})});
    }
    cases.push_back({"TablesWrittenAlternately", {a, b}, true});
  }
  return cases;
}
#pragma GCC diagnostic pop

// gtest finds this by argument lookup and prints the title in place of the whole case.
void PrintTo(const RoundTripCase& c, std::ostream* os) { *os << c.title; }

class RoundTrip : public ::testing::TestWithParam<RoundTripCase> {};

TEST_P(RoundTrip, LibmdbReadsEveryValueBack) {
  const RoundTripCase& c = GetParam();
  ScratchDir dir;
  const auto mdb = dir / "db.mdb";
  mkmdb::WriteDatabase(Describe(c), mdb);

  std::vector<std::string> names;
  for (const auto& t : c.tables) names.push_back(t.name);
  EXPECT_EQ(ReadUserTableNames(mdb), names);
  for (const auto& t : c.tables) {
    const ReadTable read = ReadJetTable(mdb, t.name);
    // The size checks are ASSERTs because the loops after them index both sides with the same
    // positions.
    ASSERT_EQ(read.columns.size(), t.columns.size()) << t.name;
    for (std::size_t i = 0; i < t.columns.size(); ++i) {
      EXPECT_EQ(read.columns[i].name, t.columns[i].name);
      EXPECT_EQ(read.columns[i].type, ExpectedTypeCode(t.columns[i].type)) << t.columns[i].name;
    }
    // The count in the table definition is kept apart from the rows themselves, so it is checked
    // on its own.
    EXPECT_EQ(read.row_count_in_definition, t.rows.size()) << t.name;
    ASSERT_EQ(read.rows.size(), t.rows.size()) << t.name;
    for (std::size_t r = 0; r < t.rows.size(); ++r) {
      for (std::size_t i = 0; i < t.columns.size(); ++i) {
        if (!SameValue(t.rows[r][i], read.rows[r][i])) {
          ADD_FAILURE() << t.name << " row " << r << " column " << t.columns[i].name << ": expected "
                        << DescribeValue(t.rows[r][i]) << ", read " << DescribeValue(read.rows[r][i]);
          // Stops at the first wrong value; one shifted column would otherwise report thousands of
          // failures.
          return;
        }
      }
    }
  }
}

TEST_P(RoundTrip, MdbtoolsCommandsReadEveryValueBack) {
  const RoundTripCase& c = GetParam();
  ScratchDir dir;
  const auto mdb = (dir / "db.mdb").string();
  mkmdb::WriteDatabase(Describe(c), mdb);

  const CommandResult ver = RunCommand({"mdb-ver", mdb});
  EXPECT_EQ(ver.exit_code, 0);
  EXPECT_EQ(ver.out, "JET4\n");

  const CommandResult tables = RunCommand({"mdb-tables", "-1", mdb});
  ASSERT_EQ(tables.exit_code, 0) << tables.err;
  std::string expected_tables;
  for (const auto& t : c.tables) expected_tables += t.name + "\n";
  EXPECT_EQ(tables.out, expected_tables);

  for (const auto& t : c.tables) {
    const CommandResult schema = RunCommand({"mdb-schema", "-T", t.name, mdb});
    ASSERT_EQ(schema.exit_code, 0) << schema.err;
    // The tools can print warnings and still exit with 0, so the error output must be empty too.
    EXPECT_EQ(schema.err, "");
    for (const auto& col : t.columns) {
      const std::string line = "[" + col.name + "]\t\t\t" + ExpectedSchemaType(col.type);
      EXPECT_NE(schema.out.find(line), std::string::npos) << "missing " << line << " in\n" << schema.out;
    }

    const CommandResult exported = RunCommand({"mdb-export", "-0", "NULL", mdb, t.name});
    ASSERT_EQ(exported.exit_code, 0) << exported.err;
    EXPECT_EQ(exported.err, "");
    const auto csv = ParseCsv(exported.out);
    // The first CSV line is the header, so table row r is found at csv[r + 1].
    ASSERT_EQ(csv.size(), t.rows.size() + 1) << t.name;
    ASSERT_EQ(csv[0].size(), t.columns.size());
    for (std::size_t i = 0; i < t.columns.size(); ++i) EXPECT_EQ(csv[0][i].text, t.columns[i].name);
    for (std::size_t r = 0; r < t.rows.size(); ++r) {
      ASSERT_EQ(csv[r + 1].size(), t.columns.size()) << t.name << " row " << r;
      for (std::size_t i = 0; i < t.columns.size(); ++i) {
        ExpectExportedCell(t.rows[r][i], csv[r + 1][i], t.name + " row " + std::to_string(r) + " " + t.columns[i].name);
      }
      // Checked after a full row, so all bad cells of that row are reported before the test ends.
      // HasFailure also counts earlier failures, such as a wrong schema line.
      if (::testing::Test::HasFailure()) return;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, RoundTrip, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<RoundTripCase>& info) { return info.param.title; });

}  // namespace
}  // namespace mkmdb_test
