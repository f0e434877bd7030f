// Statements over a hand-filled in-memory copy: naming, text comparison, values and errors as the
// callers rely on them, independent of any database file.
#include "cursor.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using ado::detail::ColumnKind;
using ado::detail::Cursor;
using ado::detail::FileIdentity;
using ado::detail::LoadedDatabase;
using common::Null;
using common::Value;

// Builds the tables that most tests here query. AddRow carries no table name and fills the table
// added last, so a table's rows have to follow its AddTable, with values in column order.
std::shared_ptr<LoadedDatabase> SmallProject() {
  auto db = std::make_shared<LoadedDatabase>(FileIdentity{}, u"");
  auto& im = db->image();
  const auto I = [](std::int64_t v) { return Value{v}; };
  const auto T = [](const char* v) { return Value{std::string(v)}; };
  im.AddTable("MainProject", {{"PrjName", ColumnKind::Text}, {"SrcLanguageID", ColumnKind::Integer}});
  im.AddRow({T("P"), I(1033)});
  im.AddTable("Languages", {{"LangID", ColumnKind::Integer}, {"LangName", ColumnKind::Text},
                            {"AnalysisID", ColumnKind::Integer}, {"VantorSettingsID", ColumnKind::Text}});
  // The Null setting keeps English out of comparisons on VantorSettingsID, leaving four language
  // rows with "L".
  im.AddRow({I(1033), T("English"), I(1), Null{}});
  im.AddRow({I(1031), T("Zulu"), I(2), T("L")});
  // AnalysisID 99 has no row in AnalysisData, nor has 98 further down, so outer joins on them
  // yield Null columns.
  im.AddRow({I(1036), T("Äpfel"), I(99), T("L")});
  im.AddRow({I(1034), T("Apfel"), I(3), T("L")});
  im.AddRow({I(1041), T("ÉCLAIR"), I(4), T("L")});
  im.AddTable("LangComp", {{"LangID", ColumnKind::Integer}, {"ComponentID", ColumnKind::Text},
                           {"AnalysisID", ColumnKind::Integer}, {"IsActive", ColumnKind::Boolean},
                           {"VantorSettingsID", ColumnKind::Text}});
  im.AddRow({I(1031), T("C1"), I(2), true, T("LC")});
  im.AddRow({I(1031), T("O'Neil"), I(98), false, Null{}});
  im.AddTable("AnalysisData", {{"AnalysisID", ColumnKind::Integer}, {"WordsInCarrex", ColumnKind::Real},
                               {"WordsInNoMatches", ColumnKind::Real}});
  // For AnalysisID 2 the bands add up to 94 + 6.5 = 100.5; for 3 one band is Null.
  im.AddRow({I(2), 94.0, 6.5});
  im.AddRow({I(3), Null{}, 10.0});
  // Comes after the last row and before a Cursor is opened on the copy.
  im.Finish();
  return db;
}

struct Result {
  std::vector<std::string> names;
  std::vector<std::vector<std::string>> rows;  // values as text, "<null>" for Null
};

// Runs a statement to its end and returns names and rows as text. The copy is built at the first
// call and shared by later ones, which works because statements that would change it are refused.
Result Query(const std::string& sql) {
  static const auto db = SmallProject();
  Cursor cursor(db, sql);
  Result r;
  // Names are read before the loop, so they are there even when no row comes back.
  for (const auto& f : cursor.fields()) r.names.push_back(f.Name());
  // A new cursor already stands on the first row, so eof is tested before reading and Next comes
  // last.
  for (; !cursor.eof(); cursor.Next()) {
    std::vector<std::string> row;
    for (const auto& f : cursor.fields()) row.push_back(common::IsNull(f.Value()) ? "<null>" : common::ToText(f.Value()));
    r.rows.push_back(row);
  }
  return r;
}

using Rows = std::vector<std::vector<std::string>>;

struct TextCase {
  const char* sql;
  Rows rows;
};

class JetTextComparison : public testing::TestWithParam<TextCase> {};

TEST_P(JetTextComparison, IgnoresCaseOfEveryLetterAndSortsAccentsWithTheirBase) {
  EXPECT_EQ(Query(GetParam().sql).rows, GetParam().rows) << GetParam().sql;
}

// Accents decide the order only between otherwise equal words: Apfel comes before Äpfel, yet
// ÉCLAIR comes before English because c sorts before n. Equality ignores case but not accents, so
// 'éclair' finds ÉCLAIR and 'Eclair' finds nothing. The count of 4 is the unrestricted join of
// four language rows with setting "L" and the one component C1.
INSTANTIATE_TEST_SUITE_P(
    GeneralSortOrder, JetTextComparison,
    testing::Values(
        TextCase{"select LangName from Languages order by LangName",
                 {{"Apfel"}, {"Äpfel"}, {"ÉCLAIR"}, {"English"}, {"Zulu"}}},
        TextCase{"select LangName from Languages order by 1 desc",
                 {{"Zulu"}, {"English"}, {"ÉCLAIR"}, {"Äpfel"}, {"Apfel"}}},
        TextCase{"select LangID from Languages where LangName='äPFEL'", {{"1036"}}},
        TextCase{"select LangID from Languages where LangName='éclair'", {{"1041"}}},
        TextCase{"select LangID from Languages where LangName='Eclair'", {}},
        TextCase{"select LangID from LangComp where ComponentID='c1'", {{"1031"}}},
        TextCase{"select count(*) as n from Languages, LangComp where Languages.VantorSettingsID = 'l' "
                 "and LangComp.ComponentID = 'C1'", {{"4"}}}));

struct NamingCase {
  const char* sql;
  std::vector<std::string> names;
};

class JetColumnNaming : public testing::TestWithParam<NamingCase> {};

TEST_P(JetColumnNaming, NamesRepeatedColumnsByTableAndKeepsAliases) {
  EXPECT_EQ(Query(GetParam().sql).names, GetParam().names) << GetParam().sql;
}

// A column comes back in its declared spelling, so langname gives LangName. Names that occur twice
// in the result get their table in front, or the table's alias where there is one, as in L.LangID;
// a name that occurs once stays bare, even if both tables have such a column. With the two stars
// only AnalysisID is repeated, so only it is prefixed. An explicit alias is kept as written.
INSTANTIATE_TEST_SUITE_P(
    Names, JetColumnNaming,
    testing::Values(
        NamingCase{"select Languages.langname, LangComp.ComponentID from Languages, LangComp",
                   {"LangName", "ComponentID"}},
        NamingCase{"select Languages.VantorSettingsID, LangComp.VantorSettingsID, Languages.LangID from "
                   "Languages INNER JOIN LangComp ON Languages.LangID = LangComp.LangID",
                   {"Languages.VantorSettingsID", "LangComp.VantorSettingsID", "LangID"}},
        NamingCase{"select Languages.*, AnalysisData.* from AnalysisData RIGHT JOIN Languages ON "
                   "AnalysisData.AnalysisID = Languages.AnalysisID",
                   {"LangID", "LangName", "Languages.AnalysisID", "VantorSettingsID", "AnalysisData.AnalysisID",
                    "WordsInCarrex", "WordsInNoMatches"}},
        NamingCase{"select L.LangID, LC.LangID, LC.IsActive as Active from Languages L, LangComp as LC",
                   {"L.LangID", "LC.LangID", "Active"}},
        NamingCase{"select LangComp.AnalysisID as Total, count(*) as TotNum from LangComp group by 1",
                   {"Total", "TotNum"}}));

// The RIGHT JOIN keeps both components. C1 meets AnalysisID 2 and totals 100.5; O'Neil has 98,
// which matches nothing, so its band and total are Null. True reads as "True" but becomes -1
// through CInt, and the whole real number 94 has no decimal part in its text.
TEST(JetValues, BooleansNullsAndNumbersComeBackAsJetGivesThem) {
  const auto r = Query(
      "select LangComp.ComponentID, LangComp.IsActive, CInt(LangComp.IsActive) as State, AnalysisData.WordsInCarrex, "
      "AnalysisData.WordsInCarrex+AnalysisData.WordsInNoMatches as WordCount from AnalysisData RIGHT JOIN "
      "LangComp ON AnalysisData.AnalysisID = LangComp.AnalysisID where LangComp.IsActive=true or "
      "LangComp.IsActive=FALSE order by 1");
  EXPECT_EQ(r.rows, (Rows{{"C1", "True", "-1", "94", "100.5"}, {"O'Neil", "False", "0", "<null>", "<null>"}}));
}

TEST(JetValues, ANullBandMakesItsTotalNullButSumsSkipIt) {
  // Null + 10 is Null, so one missing band hides the whole total.
  EXPECT_EQ(Query("select WordsInCarrex+WordsInNoMatches as WordCount from AnalysisData where AnalysisID=3").rows,
            (Rows{{"<null>"}}));
  // The aggregates see 94 and Null: the sum stays 94 and the count is 1, not 2.
  EXPECT_EQ(Query("select sum(WordsInCarrex) as S, count(WordsInCarrex) as N from AnalysisData").rows,
            (Rows{{"94", "1"}}));
}

// A field keeps its value's room from row to row: each row must still give its own value, of its
// own type, whatever the row before held.
TEST(JetValues, EachRowGivesItsOwnValueWhateverTheRowBeforeHeld) {
  static const auto db = SmallProject();
  // Ordered by LangID, the first column runs through text, Null, an integer and two longer texts,
  // so a value left over from the row before would show. The rows are 1031, 1033, 1034, 1036 and
  // 1041.
  Cursor cursor(db,
                "select case when LangID=1031 then LangName when LangID=1033 then null when LangID=1034 then "
                "AnalysisID else LangName||LangName end as Mixed, LangID as mixed from Languages order by LangID");
  std::vector<Value> values;
  // Collects the values themselves instead of their text, so that the integer 3 can't pass for the
  // text "3". The field is taken by position because both columns share a name but for its case.
  for (; !cursor.eof(); cursor.Next()) values.push_back(cursor.fields()[0].Value());
  EXPECT_EQ(values, (std::vector<Value>{Value{std::string("Zulu")}, Null{}, Value{std::int64_t{3}},
                                        Value{std::string("ÄpfelÄpfel")}, Value{std::string("ÉCLAIRÉCLAIR")}}));
}

// Mixed and mixed clash when case is ignored, and the lower index 0 wins for either spelling. An
// unknown name gives the number of fields, here 3, instead of an error, so a caller has to compare
// the index with that number before using it.
TEST(JetValues, AFieldIsFoundByItsFirstNameInAnyLetterCase) {
  static const auto db = SmallProject();
  Cursor cursor(db, "select LangName as Mixed, LangID as mixed, AnalysisID from Languages");
  EXPECT_EQ(cursor.FieldIndex("mixed"), 0u);
  EXPECT_EQ(cursor.FieldIndex("MIXED"), 0u);
  EXPECT_EQ(cursor.FieldIndex("analysisid"), 2u);
  EXPECT_EQ(cursor.FieldIndex("Missing"), 3u);
}

TEST(JetValues, AnEmptyResultIsAtItsEndAtOnce) {
  // No language has the ID 1. The loop in Query depends on eof being true at once, as it would
  // otherwise read fields without a row.
  EXPECT_TRUE(Query("select * from Languages where LangID in (1)").rows.empty());
}

// However the copy stores a keyed table, a statement without ORDER BY sees its rows in the order
// of the file, and a look-up by the key finds every row that has it.
TEST(JetValues, KeyedTablesKeepTheOrderOfTheirRows) {
  auto db = std::make_shared<LoadedDatabase>(FileIdentity{}, u"");
  auto& im = db->image();
  // The keys are rising without repeats, falling, and rising with a repeat, so a store that relied
  // on sorted or unique keys would fail on one of them.
  const std::vector<std::pair<const char*, std::vector<std::int64_t>>> tables = {
      {"Rising", {1, 2, 5, 9}}, {"Falling", {9, 5, 2, 1}}, {"Repeated", {1, 7, 7, 9}}};
  for (const auto& [name, keys] : tables) {
    im.AddTable(name, {{"AnalysisID", ColumnKind::Integer}, {"Words", ColumnKind::Real}});
    // Words holds the row's position in the table, which tells the two rows with key 7 apart and
    // shows a changed order.
    for (std::size_t i = 0; i < keys.size(); ++i) im.AddRow({Value{keys[i]}, Value{static_cast<double>(i)}});
  }
  im.Finish();
  for (const auto& [name, keys] : tables) {
    Rows expected;
    for (std::size_t i = 0; i < keys.size(); ++i) expected.push_back({std::to_string(keys[i]), std::to_string(i)});
    Rows scanned;
    // No ORDER BY here: adding one would hide the very order being checked.
    for (Cursor c(db, std::string("select AnalysisID, Words from ") + name); !c.eof(); c.Next()) {
      scanned.push_back({common::ToText(c.fields()[0].Value()), common::ToText(c.fields()[1].Value())});
    }
    EXPECT_EQ(scanned, expected) << name;
    int found = 0;
    // Looks up the third key: 5 in Rising, 2 in Falling and 7 in Repeated.
    for (Cursor c(db, std::string("select Words from ") + name + " where AnalysisID = " + std::to_string(keys[2]));
         !c.eof(); c.Next()) {
      ++found;
    }
    // The repeat sits at positions 1 and 2, so comparing these keys tells whether two rows are
    // due: 7 and 7 in Repeated give 2, the other tables give 1.
    EXPECT_EQ(found, keys[1] == keys[2] ? 2 : 1) << name;
  }
}

struct RefusedCase {
  const char* sql;
  const char* message_part;
};

class RefusedStatement : public testing::TestWithParam<RefusedCase> {};

TEST_P(RefusedStatement, FailsWithTheReasonAndTheStatement) {
  try {
    // Query both opens the cursor and walks its rows, so an error is caught whether it arises at
    // the start or while a row is computed.
    Query(GetParam().sql);
    // Reached when the statement went through; it records the failure without throwing, so the
    // handler below doesn't run.
    ADD_FAILURE() << "accepted: " << GetParam().sql;
  } catch (const ado::Error& e) {
    const std::string what = e.what();
    EXPECT_NE(what.find(GetParam().message_part), std::string::npos) << what;
    // The message has to quote the statement as well as the reason, so that an error can be traced
    // to its SQL.
    EXPECT_NE(what.find(GetParam().sql), std::string::npos) << what;
  }
}

// CInt yields a 16-bit integer, so 1033 * 100 = 103300 exceeds its limit of 32767 and overflows.
// Deleting, updating and attaching are refused as "not authorized", which keeps the shared copy
// unchanged for the other tests.
INSTANTIATE_TEST_SUITE_P(
    Errors, RefusedStatement,
    testing::Values(RefusedCase{"select * from Languages where LangID in () ", "IN"},
                    RefusedCase{"select Languages.Missing from Languages", "no such column"},
                    RefusedCase{"select CInt(LangID * 100) from Languages", "Overflow"},
                    RefusedCase{"delete from Languages", "not authorized"},
                    RefusedCase{"update LangComp set IsActive = 0", "not authorized"},
                    RefusedCase{"attach database '/tmp/x.db' as x", "not authorized"},
                    RefusedCase{"", "empty"}));

}  // namespace
