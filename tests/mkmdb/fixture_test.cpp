// The small fixture project, built by kdl_add_mdb at build time over the shared schema.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "command_line.h"
#include "common/value.h"
#include "jet_file_reader.h"
#include "test_support.h"

namespace mkmdb_test {
namespace {

// Throws when the variable is unset, so a run outside ctest fails with the reason and not with a
// puzzling missing file.
std::filesystem::path Fixture() {
  const char* dir = std::getenv("KDL_BINARY_DIR");
  if (!dir) throw std::runtime_error("KDL_BINARY_DIR is not set (run the tests through ctest)");
  return std::filesystem::path(dir) / "tests" / "mkmdb" / "small-project.mdb";
}

// Finds the column by name, so the checks below hold whatever its position. Rows count from zero
// in the order read; a row past the end throws std::out_of_range from at(), and an unknown column
// name throws as well.
common::Value Field(const ReadTable& t, std::size_t row, const std::string& column) {
  for (std::size_t i = 0; i < t.columns.size(); ++i) {
    if (t.columns[i].name == column) return t.rows.at(row).at(i);
  }
  throw std::runtime_error("no column " + column);
}

TEST(SmallProjectFixture, HoldsEveryTableOfTheSchemaWithItsRows) {
  const std::vector<std::pair<std::string, std::size_t>> expected = {
      {"MainProject", 1}, {"Languages", 3}, {"Component", 2},    {"File", 3},
      {"LangComp", 4},    {"LangCompFile", 5}, {"AnalysisData", 2}, {"VantorSettings", 2}};
  // The names are compared as a sequence, so the list above must keep catalogue order, and a user
  // table missing from it fails the test too.
  std::vector<std::string> names;
  for (const auto& [name, rows] : expected) {
    names.push_back(name);
    EXPECT_EQ(ReadJetTable(Fixture(), name).rows.size(), rows) << name;
  }
  EXPECT_EQ(ReadUserTableNames(Fixture()), names);
}

TEST(SmallProjectFixture, ReadsBackByColumnName) {
  const ReadTable languages = ReadJetTable(Fixture(), "Languages");
  EXPECT_EQ(Field(languages, 2, "LangName"), common::Value(std::string("日本語")));
  EXPECT_EQ(Field(languages, 0, "AnalysisID"), common::Value(common::Null{}));
  const ReadTable analysis = ReadJetTable(Fixture(), "AnalysisData");
  // 15.5 and 4.5 are exact in binary, so plain equality needs no tolerance.
  EXPECT_EQ(Field(analysis, 0, "PercentIn100Matches"), common::Value(15.5));
  EXPECT_EQ(Field(analysis, 0, "WordsIn95Matches"), common::Value(common::Null{}));
  EXPECT_EQ(Field(analysis, 1, "CharsPerWord"), common::Value(4.5));
  const ReadTable files = ReadJetTable(Fixture(), "LangCompFile");
  EXPECT_EQ(Field(files, 1, "AdvancedMatching"), common::Value(true));
  EXPECT_EQ(Field(files, 4, "IsActive"), common::Value(false));
  const ReadTable settings = ReadJetTable(Fixture(), "VantorSettings");
  EXPECT_EQ(Field(settings, 1, "TOO_HTMLSettingsFile"), common::Value(std::string("C:\\settings\\html.ini")));
  const ReadTable components = ReadJetTable(Fixture(), "Component");
  EXPECT_EQ(Field(components, 1, "ComponentName"), common::Value(std::string("Help for O'Neil")));
}

TEST(MkmdbDepfile, ListsTheDescriptionAndEveryInclude) {
  ScratchDir dir;
  WriteFileBytes(dir / "part.desc", "table T\ncolumn A long\n");
  WriteFileBytes(dir / "main.desc", "include \"part.desc\"\nrow T 1\n");
  const auto r = RunCommand({MkmdbCommand(), "--depfile", (dir / "out.d").string(), (dir / "main.desc").string(),
                             (dir / "out.mdb").string()});
  ASSERT_EQ(r.exit_code, 0) << r.err;
  // A make rule: the database is the target, then come the main description and its include, each
  // on a continued line. The include is written as a bare name but must be listed with its folder,
  // as make would otherwise look for it in its own working directory.
  EXPECT_EQ(ReadFileBytes(dir / "out.d"), (dir / "out.mdb").string() + ": \\\n  " + (dir / "main.desc").string() +
                                               " \\\n  " + (dir / "part.desc").string() + "\n");
}

}  // namespace
}  // namespace mkmdb_test
