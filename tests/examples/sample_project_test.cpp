// The bundled sample project must read like a real one: its figures add up from files to
// components to languages, percentages follow the words, and it has what every report needs.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <map>
#include <set>

#include "ado/ado.h"
#include "connect_string.h"

namespace {

// The order of both arrays fixes where a figure sits: measure m and band b share index 8 * m + b,
// so WordsIn75Matches is 8 + 5 = 13. The tests use the offsets 8, 16 and 24 directly, so a
// reordered name would make them check the wrong column.
constexpr std::array<const char*, 4> kMeasures{"Segments", "Words", "Percent", "Placeables"};
constexpr std::array<const char*, 8> kBands{"Carrex",    "Repetitions", "100Matches", "95Matches",
                                            "85Matches", "75Matches",   "50Matches",  "NoMatches"};

using Figures = std::array<double, 32>;  // measure-major, as the columns are stored

// GoogleTest makes a new fixture for each test, so every test opens its own connection and shares
// no rows with the others.
class SampleProject : public ::testing::Test {
 protected:
  void SetUp() override { connection_.Open(service::BuildAdoConnectString(KDL_SAMPLE_DATABASE, "")); }

  // Copies the whole result into memory and lets go of the recordset, so a caller can run further
  // queries while it loops over the rows, as the component test does. No matching row gives an
  // empty vector.
  std::vector<std::vector<common::Value>> Rows(const std::string& sql) {
    ado::Recordset rows;
    rows.Open(sql, connection_);
    std::vector<std::vector<common::Value>> result;
    for (; !rows.IsEof(); rows.MoveNext()) {
      std::vector<common::Value> row;
      for (std::size_t i = 0; i < rows.FieldCount(); ++i) row.push_back(rows.Fields(i).Value());
      result.push_back(std::move(row));
    }
    return result;
  }

  // Counts may arrive as integers or as doubles; a value that holds anything else makes std::get
  // throw, which fails the test.
  static double Number(const common::Value& v) {
    if (const auto* i = std::get_if<std::int64_t>(&v)) return static_cast<double>(*i);
    return std::get<double>(v);
  }
  static std::string Text(const common::Value& v) { return common::ToText(v); }

  // The select list is built in the same nested order as Figures is indexed, so no table of column
  // names has to be kept in step with it.
  std::map<std::int64_t, Figures> Analysis() {
    std::string columns = "AnalysisID";
    for (const char* m : kMeasures)
      for (const char* b : kBands) columns += std::string(",") + m + "In" + b;
    std::map<std::int64_t, Figures> records;
    for (const auto& row : Rows("select " + columns + " from AnalysisData")) {
      Figures f{};
      // Column 0 is the AnalysisID, so figure i comes from column i + 1.
      for (std::size_t i = 0; i < f.size(); ++i) f[i] = Number(row[i + 1]);
      records[static_cast<std::int64_t>(Number(row[0]))] = f;
    }
    return records;
  }

  ado::Connection connection_;
};

// Leaves out the percentages, columns 16 to 23, because they are shares of each record's own words
// and do not add up. With no parts the total must be zero in every column checked.
void ExpectSumOf(const Figures& total, const std::vector<Figures>& parts, const std::string& what) {
  for (std::size_t i = 0; i < 8 * 2; ++i) {  // segments and words
    double sum = 0;
    for (const auto& p : parts) sum += p[i];
    EXPECT_DOUBLE_EQ(total[i], sum) << what << ", column " << i;
  }
  for (std::size_t i = 8 * 3; i < 8 * 4; ++i) {  // placeables
    double sum = 0;
    for (const auto& p : parts) sum += p[i];
    EXPECT_DOUBLE_EQ(total[i], sum) << what << ", column " << i;
  }
}

TEST_F(SampleProject, PercentagesFollowTheWordsOfEachRecord) {
  for (const auto& [id, f] : Analysis()) {
    double words = 0, percent = 0;
    for (std::size_t b = 0; b < 8; ++b) words += f[8 + b];
    // Stops here on a record without words, since the check below divides by their sum.
    ASSERT_GT(words, 0) << "record " << id;
    for (std::size_t b = 0; b < 8; ++b) {
      // A percentage rounded to two decimals is up to 0.005 off. For example, 400 of 3297 words is
      // 12.1322, and a stored 12.13 passes.
      EXPECT_NEAR(f[16 + b], 100.0 * f[8 + b] / words, 0.006) << "record " << id << " band " << kBands[b];
      percent += f[16 + b];
    }
    // Eight bands, each up to 0.005 off, can add up to 0.04.
    EXPECT_NEAR(percent, 100.0, 0.05) << "record " << id;
  }
}

TEST_F(SampleProject, ComponentsSumTheirActiveFilesAndLanguagesTheirActiveComponents) {
  const auto records = Analysis();
  for (const auto& lc : Rows("select LangID, ComponentID, AnalysisID from LangComp where IsActive=true")) {
    std::vector<Figures> files;
    for (const auto& file : Rows("select LangCompFile.AnalysisID from LangCompFile, File where "
                                 "File.FileID=LangCompFile.FileID and LangCompFile.IsActive=true and "
                                 "LangCompFile.LangID=" + Text(lc[0]) + " and File.ComponentID='" + Text(lc[1]) + "'"))
      files.push_back(records.at(static_cast<std::int64_t>(Number(file[0]))));
    // Without this, a component with no active file would pass as long as its own figures were all
    // zero.
    ASSERT_FALSE(files.empty());
    ExpectSumOf(records.at(static_cast<std::int64_t>(Number(lc[2]))), files, Text(lc[0]) + "/" + Text(lc[1]));
  }
  // The source language is left out, as only target languages are expected to carry sums.
  for (const auto& language : Rows("select Languages.LangID, Languages.AnalysisID from Languages, MainProject "
                                   "where Languages.LangID<>MainProject.SrcLanguageID")) {
    std::vector<Figures> components;
    for (const auto& lc : Rows("select AnalysisID from LangComp where IsActive=true and LangID=" + Text(language[0])))
      components.push_back(records.at(static_cast<std::int64_t>(Number(lc[0]))));
    ExpectSumOf(records.at(static_cast<std::int64_t>(Number(language[1]))), components, Text(language[0]));
  }
}

TEST_F(SampleProject, HasWhatEveryReportShows) {
  std::set<std::string> targets;
  for (const auto& row : Rows("select Languages.LangID from Languages, MainProject "
                              "where Languages.LangID<>MainProject.SrcLanguageID"))
    targets.insert(Text(row[0]));
  EXPECT_GE(targets.size(), 4u);
  EXPECT_TRUE(targets.count("1041")) << "Japanese is a target language";
  EXPECT_EQ(Text(Rows("select SrcLanguageID from MainProject")[0][0]), "1033");

  EXPECT_FALSE(Rows("select FileID from LangCompFile where Carrexed=false and IsActive=true").empty());
  // The update report's file blocks: Carrexed files with and without CU protection.
  EXPECT_FALSE(Rows("select FileID from LangCompFile where Carrexed=true and CUProtection=true and IsActive=true").empty());
  EXPECT_FALSE(Rows("select FileID from LangCompFile where Carrexed=true and CUProtection=false and IsActive=true").empty());
  EXPECT_FALSE(Rows("select FileID from LangCompFile where IsActive=false").empty());
  EXPECT_FALSE(Rows("select SettingsID from VantorSettings where SettingsID='DEFAULT'").empty());

  // A set counts each status once, however many files have it.
  std::set<std::string> statuses;
  for (const auto& row : Rows("select status from LangCompFile where IsActive=true")) statuses.insert(Text(row[0]));
  EXPECT_GE(statuses.size(), 6u);
}

}  // namespace
