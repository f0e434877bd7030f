// Every statement form of the reports, as the product composes it (statement_sources.h), run
// against the fixture project (project.desc) through the database access layer; the expected rows
// were worked out by hand from the fixture.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "ado/ado.h"
#include "connect_string.h"
#include "rfq/rfq_statements.h"
#include "status/status_statements.h"
#include "shared/block_statements.h"
#include "shared/file_statements.h"
#include "shared/settings_source_order.h"
#include "shared/title_statements.h"
#include "statement_sources.h"
#include "update/carrex_count_statements.h"
#include "update/sub_report_position.h"

namespace {

using namespace statement_sources;
namespace shared = reports::shared;
namespace status = reports::status;
using reports::update::CarrexCount;
using reports::update::CarrexCountStatement;
using reports::update::ItemCountStatement;
using reports::update::kComponentRowPosition;
using reports::update::kLanguageRowPosition;
using reports::update::kProjectOverviewPosition;
using Row = std::vector<std::string>;
using Rows = std::vector<Row>;

// Stands for a database Null in the rows, which hold only text. Query writes the same marker for a
// Null it reads, so a fixture text that was itself the word NULL could not be told from one.
constexpr const char* N = "NULL";

// KDL_BINARY_DIR has to be set when this is called, since getenv gives a null pointer for a
// missing variable and a std::string cannot be built from one.
std::string FixturePath() { return std::string(std::getenv("KDL_BINARY_DIR")) + "/tests/sql/project.mdb"; }

// Binary mode keeps the bytes as stored, without newline translation. A file that cannot be opened
// yields an empty string and no error, which is why TearDown checks for emptiness.
std::string FileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Reading never writes: the fixture is byte for byte the same after the statements ran.
class FixtureUnchanged : public testing::Environment {
 public:
  // GoogleTest calls this ahead of the first test and TearDown after the last, so a change made by
  // a statement is noticed, but not which statement made it.
  void SetUp() override { before_ = FileBytes(FixturePath()); }
  void TearDown() override {
    // Two failed reads would compare equal as empty strings, so an empty first copy counts as a
    // failure.
    ASSERT_FALSE(before_.empty());
    // Compared inside EXPECT_TRUE so that a mismatch prints only the path; EXPECT_EQ would print
    // both binary contents.
    EXPECT_TRUE(FileBytes(FixturePath()) == before_) << FixturePath() << " changed";
  }

 private:
  std::string before_;
};
// Registered during static initialisation, because GoogleTest needs its environments before
// RUN_ALL_TESTS starts. GoogleTest takes ownership and deletes the object, so it must not be
// deleted here.
const auto* const kFixtureUnchanged = testing::AddGlobalTestEnvironment(new FixtureUnchanged);

struct StatementCase {
  const char* form;
  std::string sql;
  // Each entry of rows lists its values in this order. Further columns of the result are not
  // looked at, so a case can pick out just a few, as StatusLanguagesL2 does with LangID.
  std::vector<const char*> columns;  // compared, looked up by name
  // An empty list is a real expectation: the statement must run and return nothing, as for
  // TargetLanguagesL4 with the source language 1033.
  Rows rows;
  bool ordered = true;  // false: the statement asks for no order
};

// GoogleTest finds this overload by argument-dependent lookup; without it a failing case would be
// shown as a dump of the object's bytes.
void PrintTo(const StatementCase& c, std::ostream* os) { *os << c.form; }

// Runs one statement on a connection of its own and turns the result into text rows, in the order
// the database returns them. The number of rows is not limited, so surplus rows reach the
// comparison, and a statement without matches gives an empty list. Expected values must be spelled
// as ToText writes them, such as True for a settings flag but -1 for ProtectionState.
Rows Query(const std::string& sql, const std::vector<const char*>& columns) {
  ado::Connection connection;
  connection.Open(service::BuildAdoConnectString(FixturePath(), ""));
  ado::Recordset rs;
  rs.Open(sql, connection);
  Rows rows;
  for (; !rs.IsEof(); rs.MoveNext()) {
    Row row;
    for (const char* column : columns) {
      // Looked up by name, with the table in front where the result holds the column twice, such
      // as Languages.AnalysisID and AnalysisData.AnalysisID. Some cases write Langname for a
      // column named LangName, so they count on a look-up that ignores case.
      const auto& value = rs.Fields(column).Value();
      row.push_back(common::IsNull(value) ? N : common::ToText(value));
    }
    rows.push_back(row);
  }
  rs.Close();
  connection.Close();
  return rows;
}

// A builder's statement for a level it has one for; otherwise a text that fails as a statement.
std::string At(const std::optional<std::string>& sql) { return sql.value_or("(no statement at this level)"); }
// What narrows the list depends on the level. Level 1 gives the four target languages. Level 2
// gives those in the ID list, where 1041, 1033 and 1031 yield only two rows because 1033 is the
// source language. Levels 3 and 4 give the one language of the request, or no row when the only
// component selected is the inactive C3.
std::string TargetLanguagesAt(const service::TlyGlobals& request) {
  return At(shared::TargetLanguages(request, shared::kAnalysisLevels));
}
// The unit counted changes with the level: languages at 1 and 2, components at 3, files at 4.
// Entries that do not qualify are not counted, so C1, O'Neil and the unknown NOPE give 2.
std::string OverviewCountAt(const service::TlyGlobals& request) {
  return At(shared::OverviewCount(request, shared::kAnalysisLevels));
}
// Rows come in order of language name, whatever the order of the ID list: 1041, 1036, 1033 gives
// Français and then 日本語. É sorts with e, so Éireannach stands between deutsch and Français.
std::string LanguageRowsAt(const service::TlyGlobals& request) { return At(shared::LanguageRowsOfRequest(request)); }
// Level 3 takes the language and an ID list of components, level 4 the language and a single
// component ID. Selecting O'Neil and C3 at level 3 gives one row, since C3 is inactive.
std::string ComponentRowsAt(const service::TlyGlobals& request) { return At(shared::ComponentRowsOfRequest(request)); }
// A language row counts its components and a component row its files. When nothing qualifies the
// statement still returns one row with 0, as the cases for C3 and C4 expect, and not an empty
// result.
std::string ItemCountAt(const service::TlyGlobals& request) { return At(ItemCountStatement(request)); }
// The file blocks write the head and then the rest at file level.
std::string FileRowsL4(const char* lang, const char* component, const std::string& ids) {
  // Only the rest carries the keys, so the two parts make a statement only when joined in this
  // order. The ids must be a finished list from Texts. Of F2 and F3 only F2 comes back for C1,
  // because F3 belongs to O'Neil.
  return shared::FileRowsL4Head() + shared::FileRowsL4Rest(lang, component, ids);
}
std::string CarrexedFileRowsL4(const char* lang, const char* component, const std::string& ids) {
  // For 2108 and C1 the selection F1, F2 is expected to give F1 alone, with Null figures: a
  // missing analysis does not remove a file from the result.
  return shared::FileRowsL4Head() + shared::CarrexedFileRowsL4Rest(lang, component, ids);
}

// No name generator is given, so GoogleTest numbers the cases by position, and inserting one
// renumbers those after it in test filters.
class ReportStatement : public testing::TestWithParam<StatementCase> {};

// The lists are compared whole: a missing, surplus or repeated row fails the case just like a
// wrong value.
TEST_P(ReportStatement, ReturnsTheRowsWorkedOutByHand) {
  const auto& c = GetParam();
  Rows actual = Query(c.sql, c.columns);
  Rows expected = c.rows;
  // Where the statement asks for no order the database may return its rows in any sequence, so
  // both sides are sorted the same way. Sorting keeps duplicates, so nothing but the order is
  // forgiven.
  if (!c.ordered) {
    std::sort(actual.begin(), actual.end());
    std::sort(expected.begin(), expected.end());
  }
  EXPECT_EQ(actual, expected) << c.form << ": " << c.sql;
}

// Record r of the fixture: SegmentCount 36, WordCount 360 + 8r, PercentCount 100, PlaceableCount 8r,
// CharsPerWord r.25; the RFQ WordCount 330 + 6r; the stored component statement's six-band totals
// 33, 330 + 6r, 75, 6r.
const std::vector<const char*> kLanguageColumns = {"LangID", "Langname", "AnalysisID", "WordsInCarrex", "SegmentCount",
                                                   "WordCount", "PercentCount", "PlaceableCount", "CharsPerWord"};
// Record 2: 360 + 8 * 2 = 376 words, 8 * 2 = 16 placeables and 2.25 characters per word.
// WordsInCarrex, one of the eight bands added up in WordCount, is 10 + 2 = 12.
const Row kDeutsch = {"1031", "deutsch", "2", "12", "36", "376", "100", "16", "2.25"};
const Row kEireannach = {"2108", "Éireannach", "3", "13", "36", "384", "100", "24", "3.25"};
// A language without analysis figures keeps its row. The file rows of the same language expect 99
// as Languages.AnalysisID, so a reference that finds no record must not remove the language.
const Row kFrancais = {"1036", "Français", N, N, N, N, N, N, N};
// Record 4 has Null in its Carrex band. In Jet SQL a sum with a Null term is Null, so WordCount is
// Null and not 360 + 8 * 4 = 392. The RFQ rows leave that band out and still expect 330 + 6 * 4 =
// 354.
const Row kNihongo = {"1041", "日本語", "4", N, "36", N, "100", "32", "4.25"};

// VantorSettingsID is asked for twice because the language and the language component each have
// their own, and the prefix tells them apart. These are the keys the settings look-up takes: LANG
// and LC_DE_C1 appear again in the SettingsByKey cases.
const std::vector<const char*> kComponentColumns = {"Languages.VantorSettingsID", "LangComp.VantorSettingsId", "LangID",
                                                    "Langname", "ComponentID", "ComponentName", "AnalysisID",
                                                    "WordCount", "PlaceableCount"};
const Row kDeutschCore = {"LANG", "LC_DE_C1", "1031", "deutsch", "C1", "Core", "11", "448", "88"};
// Record 12: 360 + 8 * 12 = 456 words and 96 placeables. The component ID contains a single quote,
// so selecting this row by ID works only if the statement doubles it.
const Row kDeutschONeil = {"LANG", "it's", "1031", "deutsch", "O'Neil", "O'Neil tools", "12", "456", "96"};

// Two AnalysisID columns stand side by side, the language's record and the file's own. The figures
// belong to the file's: the first row below has language record 2 but the 360 + 8 * 21 = 528 words
// of record 21.
const std::vector<const char*> kFileColumns = {"FileID", "File.ComponentID", "Component.ComponentId", "FileName", "LangID",
                                               "Langname", "Languages.AnalysisID", "AnalysisData.AnalysisID",
                                               "WordCount", "CharsPerWord"};
const Row kAlphaDe = {"F1", "C1", "C1", "alpha.xml", "1031", "deutsch", "2", "21", "528", "21.25"};
// Beta.xml follows alpha.xml although a capital B comes before a small a by character code, so the
// expected order ignores case. A file whose name is Null comes first, as F5 does for 1036.
const Row kBetaDe = {"F2", "C1", "C1", "Beta.xml", "1031", "deutsch", "2", "22", "536", "22.25"};

// The cases for the different sources read the same columns and differ in the row found: by the
// key of a language component or a language, for the project, or the default. The key lc_de_c1
// finds LC_DE_C1, since Jet compares text without regard to case.
const std::vector<const char*> kSettingsColumns = {"SettingsID", "GEN_MinimumMatchValue", "GEN_MaximumHits",
                                                   "PEN_FormattingMismatchPenalty", "PEN_MachineTranslationPenalty",
                                                   "PEN_ApplyPlaceablePenaltyOnSourceTagDifference",
                                                   "TOO_HTMLSettingsFile", "TOO_SGMLSettingsFile"};

// WordCount here adds six bands, without Carrex and repetitions: 330 + 6 * 11 = 396 for Core,
// against 448 in the analysis report. The difference of 52 is 10 + 11 for Carrex and 20 + 11 for
// repetitions.
const std::vector<const char*> kRfqComponentColumns = {"LangID", "Langname", "ComponentID", "ComponentName", "WordCount"};
// Sums over the components, band by band. For records 11 and 12 repetitions give 31 + 32 = 63,
// Carrex 21 + 22 = 43 and the 100% band 41 + 42 = 83. TotWordCount is 396 + 402 = 798 and so
// leaves out the first two columns. With no figures to add there is still one row, in which each
// sum is Null.
const std::vector<const char*> kRfqTotalColumns = {"TotWordsInRepetitions", "TotWordsInCarrex", "TotWordsIn100Matches",
                                                   "TotWordsIn95Matches",   "TotWordsIn85Matches", "TotWordsIn75Matches",
                                                   "TotWordsIn50Matches",   "TotWordsInNoMatches", "TotWordCount"};

// GoogleTest evaluates these arguments when it registers the tests, before the first test body
// runs. The statements are therefore composed up front, and a Stored call that throws is not
// reported as one failed case. UnitsInFile puts the shared globals back, so later cases do not see
// its keys. At the project position a Carrex count must not depend on whether the source language
// is known yet: WithCUCount is 3 and NotProcessedCount 5 either way.
INSTANTIATE_TEST_SUITE_P(
    Fixture, ReportStatement,
    testing::Values(
        // Requests and title layouts
        StatementCase{"OverviewCountL1", OverviewCountAt(Request(1)), {"TotNum"},
                      {{"4"}}},
        StatementCase{"ProjectOverviewDesign", Stored("rptAnalysisProjectOverview"), {"TotNum"}, {{"4"}}},
        StatementCase{"UpdateProjectOverviewDesign", Stored("rptUpdateProjectOverview"), {"TotNum"}, {{"4"}}},
        StatementCase{"ProjectRow", std::string(shared::kProjectRow), {"PrjName", "SrcLanguageID", "VantorSettingsID"},
                      {{"Fixture project", "1033", "PRJ"}}},
        StatementCase{"ProjectRowDesign", Stored("rptAnalysisMain"), {"PrjName"}, {{"Fixture project"}}},
        StatementCase{"UpdateProjectRowDesign", Stored("rptUpdateMain"), {"PrjName"}, {{"Fixture project"}}},
        StatementCase{"SourceLanguageRow", std::string(shared::kSourceLanguageRow), {"LangName", "SrcLanguageID"},
                      {{"English", "1033"}}},
        StatementCase{"SourceLanguageRowDesign", Stored("rptAnalysisSourceLanguage"), {"LangName", "SrcLanguageID"},
                      {{"English", "1033"}}},
        StatementCase{"UpdateSourceLanguageRowDesign", Stored("rptUpdateSourceLanguage"),
                      {"LangName", "SrcLanguageID"}, {{"English", "1033"}}},
        StatementCase{"TargetLanguagesL1", TargetLanguagesAt(Request(1)), {"LangName"},
                      {{"deutsch"}, {"Éireannach"}, {"Français"}, {"日本語"}}},
        StatementCase{"TargetLanguagesL2", TargetLanguagesAt(Request(2, Numbers({"1041", "1033", "1031"}))), {"LangName"},
                      {{"deutsch"}, {"日本語"}}},
        StatementCase{"TargetLanguagesL3", TargetLanguagesAt(Request(3, Texts({"C1", "O'Neil"}), "1031")), {"LangName"},
                      {{"deutsch"}}},
        StatementCase{"TargetLanguagesL3 inactive", TargetLanguagesAt(Request(3, Texts({"C3"}), "1031")), {"LangName"}, {}},
        StatementCase{"TargetLanguagesL4", TargetLanguagesAt(Request(4, "", "1031", "O'Neil")), {"LangName"}, {{"deutsch"}}},
        StatementCase{"TargetLanguagesL4 source language", TargetLanguagesAt(Request(4, "", "1033", "C1")), {"LangName"}, {}},
        StatementCase{"TargetLanguagesDesign", Stored("rptAnalysisTargetLanguages"), {"LangName"},
                      {{"deutsch"}, {"Éireannach"}, {"Français"}, {"日本語"}}},
        StatementCase{"UpdateTargetLanguagesDesign", Stored("rptUpdateTargetLanguages"), {"LangName"},
                      {{"deutsch"}, {"Éireannach"}, {"Français"}, {"日本語"}}},
        // Project overview counts
        StatementCase{"OverviewCountL2", OverviewCountAt(Request(2, Numbers({"1031", "1036", "1033"}))), {"TotNum"}, {{"2"}}},
        StatementCase{"OverviewCountL3", OverviewCountAt(Request(3, Texts({"C1", "O'Neil", "NOPE"}))), {"TotNum"}, {{"2"}}},
        StatementCase{"OverviewCountL4", OverviewCountAt(Request(4, Texts({"F1", "F3"}))), {"TotNum"}, {{"2"}}},
        // Language blocks
        StatementCase{"LanguageRowsL1", LanguageRowsAt(Request(1)), kLanguageColumns, {kDeutsch, kEireannach, kFrancais, kNihongo}},
        StatementCase{"LanguageRowsL2", LanguageRowsAt(Request(2, Numbers({"1041", "1036", "1033"}))), kLanguageColumns,
                      {kFrancais, kNihongo}},
        StatementCase{"ComponentRowsOfLanguage", shared::ComponentRowsOfLanguage("1031"), kComponentColumns,
                      {kDeutschCore, kDeutschONeil}, false},
        StatementCase{"ComponentRowsOfLanguage without analysis", shared::ComponentRowsOfLanguage("1036"), kComponentColumns,
                      {{N, N, "1036", "Français", "C1", "Core", N, N, N}}},
        StatementCase{"ComponentRowsOfLanguage source language", shared::ComponentRowsOfLanguage("1033"), kComponentColumns, {}},
        // Component blocks
        StatementCase{"ComponentRowsL3", ComponentRowsAt(Request(3, Texts({"O'Neil", "C3"}), "1031")), kComponentColumns,
                      {kDeutschONeil}},
        StatementCase{"ComponentRowsL4", ComponentRowsAt(Request(4, "", "2108", "C1")), kComponentColumns,
                      {{N, N, "2108", "Éireannach", "C1", "Core", "14", "472", "112"}}},
        StatementCase{"ComponentRowsL4 quoted component", ComponentRowsAt(Request(4, "", "1031", "O'Neil")), kComponentColumns,
                      {kDeutschONeil}},
        StatementCase{"FileRowsOfComponent", shared::FileRowsOfComponent("1031", "C1"), kFileColumns, {kAlphaDe, kBetaDe}},
        StatementCase{"FileRowsOfComponent quoted component", shared::FileRowsOfComponent("1031", "O'Neil"), kFileColumns,
                      {{"F3", "O'Neil", "O'Neil", "gamma.xml", "1031", "deutsch", "2", "23", "544", "23.25"}}},
        StatementCase{"FileRowsOfComponent nameless file first", shared::FileRowsOfComponent("1036", "C1"), kFileColumns,
                      {{"F5", "C1", "C1", N, "1036", "Français", "99", N, N, N},
                       {"F1", "C1", "C1", "alpha.xml", "1036", "Français", "99", "26", "568", "26.25"}}},
        StatementCase{"FileRowsOfComponent inactive and unanalysed", shared::FileRowsOfComponent("2108", "C1"), kFileColumns,
                      {{"F1", "C1", "C1", "alpha.xml", "2108", "Éireannach", "3", N, N, N}}},
        StatementCase{"ComponentAnalysisDesign",
                      Stored("rptAnalysisComponentAnalysis"),
                      {"FileID", "LangID", "ComponentName", "SegmentCount", "WordCount", "PercentCount", "PlaceableCount"},
                      {{"F1", "1033", "Core", "33", "450", "75", "120"},
                       {"F1", "1031", "Core", "33", "456", "75", "126"},
                       {"F2", "1031", "Core", "33", "462", "75", "132"},
                       {"F3", "1031", "O'Neil tools", "33", "468", "75", "138"},
                       {"F1", "1036", "Core", "33", "486", "75", "156"},
                       {"F1", "1041", "Core", "33", "492", "75", "162"}},
                      false},
        StatementCase{"UpdateComponentAnalysisDesign",
                      Stored("rptUpdateComponentAnalysis"),
                      {"FileID", "LangID", "ComponentName", "SegmentCount", "WordCount", "PercentCount", "PlaceableCount"},
                      {{"F1", "1033", "Core", "33", "450", "75", "120"},
                       {"F1", "1031", "Core", "33", "456", "75", "126"},
                       {"F2", "1031", "Core", "33", "462", "75", "132"},
                       {"F3", "1031", "O'Neil tools", "33", "468", "75", "138"},
                       {"F1", "1036", "Core", "33", "486", "75", "156"},
                       {"F1", "1041", "Core", "33", "492", "75", "162"}},
                      false},
        // Settings look-up, in its order of sources
        StatementCase{"SettingsByLangComp", shared::SettingsByKey("LC_DE_C1"), kSettingsColumns,
                      {{"LC_DE_C1", "85", "1", "4", "4", "True", "html4.ini", "sgml4.ini"}}},
        StatementCase{"SettingsByLangComp quoted", shared::SettingsByKey("it's"), kSettingsColumns,
                      {{"it's", "90", "2", "5", "5", "False", "", N}}},
        StatementCase{"SettingsByLangComp other case", shared::SettingsByKey("lc_de_c1"), {"SettingsID"}, {{"LC_DE_C1"}}},
        StatementCase{"SettingsByLangComp empty", shared::SettingsByKey(""), kSettingsColumns, {}},
        StatementCase{"SettingsByLanguage", shared::SettingsByKey("LANG"), kSettingsColumns,
                      {{"LANG", "80", "3", "3", "3", "False", N, "sgml.ini"}}},
        StatementCase{"SettingsByProject", std::string(shared::kSettingsByProject), kSettingsColumns,
                      {{"PRJ", "75", "10", "2", "2", "True", "C:\\html.ini", N}}},
        StatementCase{"SettingsDefault", std::string(shared::kSettingsDefault), kSettingsColumns,
                      {{"DEFAULT", "70", "5", "1", "1", "False", N, N}}},
        // File blocks
        StatementCase{"FileRowsL4", FileRowsL4("1031", "C1", Texts({"F2", "F3"})), kFileColumns, {kBetaDe}},
        // Carrex counts (no activity test) and counters (active rows only)
        StatementCase{"WithCUCountL1",
                      CarrexCountStatement(CarrexCount::WithCUProtection, Position(kProjectOverviewPosition, "", "", "1033")),
                      {"WithCUCount"}, {{"3"}}},
        StatementCase{"WithCUCountL1 before the source language is known",
                      CarrexCountStatement(CarrexCount::WithCUProtection, Position(kProjectOverviewPosition, "")),
                      {"WithCUCount"}, {{"3"}}},
        StatementCase{"WithCUCountL2",
                      CarrexCountStatement(CarrexCount::WithCUProtection, Position(kLanguageRowPosition, "1031")),
                      {"WithCUCount"}, {{"2"}}},
        StatementCase{"WithCUCountL3",
                      CarrexCountStatement(CarrexCount::WithCUProtection, Position(kComponentRowPosition, "1031", "C1")),
                      {"WithCUCount"}, {{"1"}}},
        StatementCase{"WithoutCUCountL1",
                      CarrexCountStatement(CarrexCount::WithoutCUProtection,
                                           Position(kProjectOverviewPosition, "", "", "1033")),
                      {"WithoutCUCount"}, {{"2"}}},
        StatementCase{"WithoutCUCountL2",
                      CarrexCountStatement(CarrexCount::WithoutCUProtection, Position(kLanguageRowPosition, "2108")),
                      {"WithoutCUCount"}, {{"1"}}},
        StatementCase{"WithoutCUCountL3",
                      CarrexCountStatement(CarrexCount::WithoutCUProtection,
                                           Position(kComponentRowPosition, "1031", "C1")),
                      {"WithoutCUCount"}, {{"1"}}},
        StatementCase{"NotProcessedCountL1",
                      CarrexCountStatement(CarrexCount::NotProcessed, Position(kProjectOverviewPosition, "", "", "1033")),
                      {"NotProcessedCount"}, {{"5"}}},
        StatementCase{"NotProcessedCountL1 before the source language is known",
                      CarrexCountStatement(CarrexCount::NotProcessed, Position(kProjectOverviewPosition, "")),
                      {"NotProcessedCount"}, {{"5"}}},
        StatementCase{"NotProcessedCountL2",
                      CarrexCountStatement(CarrexCount::NotProcessed, Position(kLanguageRowPosition, "1031")),
                      {"NotProcessedCount"}, {{"2"}}},
        StatementCase{"NotProcessedCountL3",
                      CarrexCountStatement(CarrexCount::NotProcessed, Position(kComponentRowPosition, "1031", "O'Neil")),
                      {"NotProcessedCount"}, {{"1"}}},
        StatementCase{"ItemCountComponents", ItemCountAt(Position(kLanguageRowPosition, "1031")),
                      {"ItemCount"}, {{"2"}}},
        StatementCase{"ItemCountFiles", ItemCountAt(Position(kComponentRowPosition, "1031", "C1")),
                      {"ItemCount"}, {{"2"}}},
        StatementCase{"ItemCountFiles inactive", ItemCountAt(Position(kComponentRowPosition, "1031", "C3")),
                      {"ItemCount"}, {{"0"}}},
        StatementCase{"ItemCountFiles inactive language component",
                      ItemCountAt(Position(kComponentRowPosition, "1031", "C4")), {"ItemCount"}, {{"0"}}},
        // Update file rows and unit lines
        StatementCase{"CarrexedFileRowsOfComponent", shared::CarrexedFileRowsOfComponent("1031", "C1"),
                      {"Total", "ProtectionState", "MatchingState", "FileID", "FileName", "AnalysisData.AnalysisID", "WordCount"},
                      {{"5", "-1", "0", "F1", "alpha.xml", "21", "528"}, {"7", "0", "-1", "F2", "Beta.xml", "22", "536"}}},
        StatementCase{"CarrexedFileRowsOfComponent unanalysed", shared::CarrexedFileRowsOfComponent("2108", "C1"),
                      {"Total", "ProtectionState", "MatchingState", "FileID", "FileName", "AnalysisData.AnalysisID", "WordCount"},
                      {{"3", "0", "0", "F1", "alpha.xml", N, N}}},
        StatementCase{"CarrexedFileRowsOfComponent none Carrexed", shared::CarrexedFileRowsOfComponent("1031", "O'Neil"),
                      {"Total"}, {}},
        StatementCase{"CarrexedFileRowsL4", CarrexedFileRowsL4("1031", "C1", Texts({"F1", "F2", "F3"})),
                      kFileColumns, {kAlphaDe, kBetaDe}},
        StatementCase{"CarrexedFileRowsL4 unanalysed", CarrexedFileRowsL4("2108", "C1", Texts({"F1", "F2"})),
                      {"FileID", "FileName", "AnalysisData.AnalysisID", "WordCount"}, {{"F1", "alpha.xml", N, N}}},
        StatementCase{"UnitsInFile", UnitsInFile("1031", "F2"), {"Total", "ProtectionState", "MatchingState"},
                      {{"7", "0", "-1"}}},
        StatementCase{"UnitsInFile inactive", UnitsInFile("1031", "F4"), {"Total", "ProtectionState", "MatchingState"},
                      {{"9", "-1", "-1"}}},
        StatementCase{"UnitsInFile without count", UnitsInFile("1031", "F3"),
                      {"Total", "ProtectionState", "MatchingState"}, {{N, "0", "0"}}},
        // RFQ report
        StatementCase{"RfqLanguageRowsL1", reports::rfq::LanguageRows(), {"LangID", "Langname", "WordsIn100Matches", "WordCount"},
                      {{"1031", "deutsch", "32", "342"},
                       {"2108", "Éireannach", "33", "348"},
                       {"1036", "Français", N, N},
                       {"1041", "日本語", "34", "354"}}},
        StatementCase{"RfqLanguageRowsL2", reports::rfq::LanguageRows(Numbers({"1041", "1031"})),
                      {"LangID", "Langname", "WordsIn100Matches", "WordCount"},
                      {{"1031", "deutsch", "32", "342"}, {"1041", "日本語", "34", "354"}}},
        StatementCase{"RfqComponentRowsOfLanguage", reports::rfq::ComponentRowsOfLanguage("1031"), kRfqComponentColumns,
                      {{"1031", "deutsch", "C1", "Core", "396"}, {"1031", "deutsch", "O'Neil", "O'Neil tools", "402"}},
                      false},
        StatementCase{"RfqComponentRowsOfLanguage without analysis", reports::rfq::ComponentRowsOfLanguage("1036"),
                      kRfqComponentColumns, {{"1036", "Français", "C1", "Core", N}}},
        StatementCase{"RfqComponentRowsL3", reports::rfq::SelectedComponentRows("1031", Texts({"C1", "C3"})), kRfqComponentColumns,
                      {{"1031", "deutsch", "C1", "Core", "396"}}},
        StatementCase{"RfqComponentTotalsDesign", Stored("rptRfqComponentTotals"), kRfqTotalColumns,
                      {{"162", "87", "212", "262", "312", "362", "412", "462", "2022"}}},
        StatementCase{"RfqSelectedComponentTotals", reports::rfq::SelectedComponentTotals("1031", Texts({"C1", "O'Neil"})),
                      kRfqTotalColumns, {{"63", "43", "83", "103", "123", "143", "163", "183", "798"}}},
        StatementCase{"RfqSelectedComponentTotals without figures",
                      reports::rfq::SelectedComponentTotals("1036", Texts({"C1"})), kRfqTotalColumns,
                      {{N, N, N, N, N, N, N, N, N}}},
        StatementCase{"RfqProjectRowDesign", Stored("rptRfqMain"), {"PrjName"}, {{"Fixture project"}}},
        StatementCase{"RfqTargetLanguagesDesign", Stored("rptRfqTargetLanguages"), {"LangName"},
                      {{"deutsch"}, {"Éireannach"}, {"Français"}, {"日本語"}}},
        // Status report
        StatementCase{"StatusOverallL1", At(status::StatusOverall(Request(1))), {"status", "Total"}, {{"3", "2"}, {"5", "1"}, {"7", "1"}}, false},
        StatementCase{"StatusOverallL2", At(status::StatusOverall(Request(2, Numbers({"1031", "1041", "1033"})))), {"status", "Total"},
                      {{"3", "1"}, {"7", "1"}}, false},
        StatementCase{"StatusOverallL3", At(status::StatusOverall(Request(3, Texts({"C1", "O'Neil"}), "1031"))), {"status", "Total"},
                      {{"2", "1"}, {"4", "1"}}, false},
        StatementCase{"StatusOverallL3 inactive component", At(status::StatusOverall(Request(3, Texts({"C1", "C3"}), "1031"))),
                      {"status", "Total"}, {{"2", "1"}}},
        StatementCase{"StatusOverallDesign", Stored("rptStatusOverall"), {"status", "Total"},
                      {{"0", "1"}, {"3", "2"}, {"5", "1"}, {"7", "1"}}, false},
        StatementCase{"StatusProjectRowDesign", Stored("rptStatusMain"), {"PrjName"}, {{"Fixture project"}}},
        StatementCase{"StatusLanguagesDesign", Stored("rptStatusLanguageTitle"), {"LangID"},
                      {{"1031"}, {"1036"}, {"1041"}, {"2108"}}},
        StatementCase{"StatusLanguagesL1", At(status::StatusLanguages(Request(1))), {"LangID", "LangName", "status"},
                      {{"1031", "deutsch", "3"}, {"1036", "Français", "3"}, {"1041", "日本語", "7"}, {"2108", "Éireannach", "5"}}},
        StatementCase{"StatusLanguagesL2", At(status::StatusLanguages(Request(2, Numbers({"2108", "1033", "1036"})))), {"LangID"},
                      {{"1036"}, {"2108"}}},
        StatementCase{"StatusLanguagesL3", At(status::StatusLanguages(Request(3, "", "1041"))), {"LangID", "LangName"}, {{"1041", "日本語"}}},
        StatementCase{"StatusOfLanguage", status::StatusOfLanguage("1031"), {"LangId", "status", "Total"},
                      {{"1031", "2", "1"}, {"1031", "4", "1"}}, false},
        StatementCase{"ComponentsOfLanguage", status::ComponentsOfLanguage("1031"), {"Langname", "LangID", "ComponentID", "ComponentName"},
                      {{"deutsch", "1031", "C1", "Core"}, {"deutsch", "1031", "O'Neil", "O'Neil tools"}}, false},
        StatementCase{"ComponentsOfLanguageL3", status::ComponentsOfLanguageL3("1031", Texts({"O'Neil"})),
                      {"Langname", "LangID", "ComponentID", "ComponentName"},
                      {{"deutsch", "1031", "O'Neil", "O'Neil tools"}}},
        StatementCase{"LanguageComponentTotal", status::LanguageComponentTotal("1031"), {"TotNum"}, {{"2"}}},
        StatementCase{"LanguageComponentTotal source language", status::LanguageComponentTotal("1033"), {"TotNum"}, {{"0"}}},
        StatementCase{"StatusOfComponent", status::StatusOfComponent("1031", "C1"), {"LangID", "ComponentId", "status", "Total"},
                      {{"1031", "C1", "2", "1"}, {"1031", "C1", "3", "1"}}},
        StatementCase{"StatusOfComponent quoted component", status::StatusOfComponent("1031", "O'Neil"),
                      {"LangID", "ComponentId", "status", "Total"}, {{"1031", "O'Neil", "2", "1"}}},
        StatementCase{"ComponentFileTotal", status::ComponentFileTotal("1031", "C1"), {"TotNum"}, {{"2"}}},
        StatementCase{"ComponentFileTotal inactive", status::ComponentFileTotal("1031", "C3"), {"TotNum"}, {{"0"}}}));

// The full column lists where Jet's naming of repeated columns decides what a layout can bind.
struct NamesCase {
  const char* form;
  std::string sql;
  // The whole column list in result order and exact case; a column that gains or loses its table
  // prefix fails the case.
  std::vector<std::string> names;
};

void PrintTo(const NamesCase& c, std::ostream* os) { *os << c.form; }

// Builds the 34 names of an analysis record: the ID column, four measures times eight bands, and
// CharsPerWord. The caller passes the ID's name because it depends on the rest of the statement:
// AnalysisData.AnalysisID next to Languages.AnalysisID, but plain AnalysisID where it occurs once.
std::vector<std::string> Bands(const char* first_column) {
  std::vector<std::string> names = {first_column};
  // The measure has to be the outer loop: the names run from SegmentsInCarrex to
  // SegmentsInNoMatches before WordsInCarrex follows. Swapping the loops would give the same names
  // in an order that fails the comparison.
  for (const char* measure : {"Segments", "Words", "Percent", "Placeables"}) {
    for (const char* band : {"Carrex", "Repetitions", "100Matches", "95Matches", "85Matches", "75Matches", "50Matches",
                             "NoMatches"}) {
      names.push_back(std::string(measure) + "In" + band);
    }
  }
  names.push_back("CharsPerWord");
  return names;
}

// Keeps the order of the parts and any repeated name, since position and number both count. For
// FileRowsOfComponent 10 leading columns, 34 from Bands and 4 totals make 48 names; the Carrexed
// form has 13 leading columns and so 51.
std::vector<std::string> Join(std::initializer_list<std::vector<std::string>> parts) {
  std::vector<std::string> all;
  for (const auto& p : parts) all.insert(all.end(), p.begin(), p.end());
  return all;
}

class ReportStatementNames : public testing::TestWithParam<NamesCase> {};

// Looks at the columns of an opened statement and not at its values. Unlike the row test it takes
// in the complete list, so an added or moved column is noticed here even if no row case asks for
// it.
TEST_P(ReportStatementNames, NameRepeatedColumnsByTheirTable) {
  ado::Connection connection;
  connection.Open(service::BuildAdoConnectString(FixturePath(), ""));
  ado::Recordset rs;
  rs.Open(GetParam().sql, connection);
  // The keys of a case must select at least one row; an empty result ends the test before the
  // names are read.
  ASSERT_FALSE(rs.IsEof());
  std::vector<std::string> names;
  // Read by position, because a look-up by name would not reveal the order.
  for (std::size_t i = 0; i < rs.FieldCount(); ++i) names.push_back(rs.Fields(i).Name());
  EXPECT_EQ(names, GetParam().names);
}

const std::vector<std::string> kTotalNames = {"SegmentCount", "WordCount", "PercentCount", "PlaceableCount"};

// Jet puts the table name in front only where the result holds the same column from two tables.
// VantorSettingsID is plain in the file rows but becomes Languages.VantorSettingsID and
// LangComp.VantorSettingsID in the component rows. Selecting one more column can therefore rename
// an existing one and break a layout bound to the old name.
INSTANTIATE_TEST_SUITE_P(
    Fixture, ReportStatementNames,
    testing::Values(
        NamesCase{"FileRowsOfComponent", shared::FileRowsOfComponent("1031", "C1"),
                  Join({{"FileID", "File.ComponentID", "FileName", "LangID", "LangName", "Languages.AnalysisID", "status",
                         "VantorSettingsID", "Component.ComponentID", "ComponentName"},
                        Bands("AnalysisData.AnalysisID"),
                        kTotalNames})},
        NamesCase{"ComponentRowsOfLanguage", shared::ComponentRowsOfLanguage("1031"),
                  Join({{"Languages.VantorSettingsID", "LangComp.VantorSettingsID", "LangID", "LangName", "ComponentID",
                         "ComponentName"},
                        Bands("AnalysisID"),
                        kTotalNames})},
        NamesCase{"CarrexedFileRowsOfComponent", shared::CarrexedFileRowsOfComponent("1031", "C1"),
                  Join({{"Total", "ProtectionState", "MatchingState", "FileID", "File.ComponentID", "FileName", "LangID",
                         "LangName", "Languages.AnalysisID", "status", "VantorSettingsID", "Component.ComponentID",
                         "ComponentName"},
                        Bands("AnalysisData.AnalysisID"),
                        kTotalNames})},
        NamesCase{"StatusOfComponent", status::StatusOfComponent("1031", "C1"), {"LangID", "ComponentID", "status", "Total"}}));

}  // namespace
