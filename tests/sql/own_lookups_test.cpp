// The request's own look-ups against the fixture project (project.desc).
#include "own_lookups.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <stdexcept>

#include "ado/ado.h"
#include "connect_string.h"

namespace {

// Connection string of the fixture database with an empty password. KDL_BINARY_DIR has to be set,
// as the path starts with it.
std::string Fixture() {
  return service::BuildAdoConnectString(std::string(std::getenv("KDL_BINARY_DIR")) + "/tests/sql/project.mdb", "");
}

// Arguments of one look-up and the joined names it should give; id_list is a complete " in (...) "
// fragment.
struct FilesCase {
  const char* lang;
  const char* component;
  const char* id_list;
  const char* names;
};

class FilesInReport : public testing::TestWithParam<FilesCase> {};

TEST_P(FilesInReport, JoinsTheActiveSelectedFileNames) {
  const auto& c = GetParam();
  EXPECT_EQ(service::FilesInReport(Fixture(), c.lang, c.component, c.id_list), c.names);
}

// Blanks around a language ID are accepted, and an apostrophe in the component ID reaches the
// engine correctly. Files of another component drop out: F1 is listed for C1 but not for O'Neil.
// An empty name still takes its place, giving ", alpha.xml", and no match gives an empty text.
INSTANTIATE_TEST_SUITE_P(Fixture, FilesInReport,
                         testing::Values(FilesCase{"1031", "C1", " in ('F1','F2','F4') ", "alpha.xml, Beta.xml"},
                                         FilesCase{" 1031 ", "O'Neil", " in ('F3') ", "gamma.xml"},
                                         FilesCase{"1031", "O'Neil", " in ('F1','F3') ", "gamma.xml"},
                                         FilesCase{"2108", "C1", " in ('F1','F2') ", "alpha.xml"},
                                         FilesCase{"1036", "C1", " in ('F5','F1') ", ", alpha.xml"},
                                         FilesCase{"1031", "C3", " in ('F4') ", ""}));

TEST(FilesInReport, ALanguageIdThatIsNoNumberFailsBeforeAnyDatabaseWork) {
  try {
    // The connection string names no usable provider, so an attempt to open it would end in the
    // ado::Error handler.
    service::FilesInReport("Provider=none", "10x3", "C1", " in ('F1') ");
    FAIL() << "accepted";
  } catch (const ado::Error& e) {
    FAIL() << "reached the database: " << e.what();
  } catch (const std::runtime_error& e) {
    EXPECT_NE(std::string(e.what()).find("10x3"), std::string::npos) << e.what();
  }
}

// An empty selection is not caught earlier: " in () " goes into the statement, and the engine
// reports the error.
TEST(FilesInReport, TheEmptyIdListIsRefusedByTheEngine) {
  EXPECT_THROW(service::FilesInReport(Fixture(), "1031", "C1", " in () "), ado::Error);
}

TEST(TargetLanguageCount, CountsTheLanguagesOtherThanTheSource) {
  EXPECT_EQ(service::TargetLanguageCount(Fixture()), std::optional<std::int16_t>(4));
}

TEST(FirstTotNum, ReadsTheFirstRowAsASixteenBitCount) {
  EXPECT_EQ(service::FirstTotNum(Fixture(), "select count(*) as TotNum from Languages where LangID < 1040"),
            std::optional<std::int16_t>(3));
  // A row here could only hold 0, so the empty optional means that no row was found.
  EXPECT_EQ(service::FirstTotNum(Fixture(), "select LangID as TotNum from Languages where LangID = 0"), std::nullopt);
  // 40000 is above 32767, the largest 16-bit value, and is reported instead of being cut off.
  EXPECT_THROW(service::FirstTotNum(Fixture(), "select 40000 as TotNum from MainProject"), std::overflow_error);
  // The result is read by its column name TotNum, so a statement with another alias fails.
  EXPECT_THROW(service::FirstTotNum(Fixture(), "select count(*) as Other from Languages"), ado::Error);
  EXPECT_THROW(service::FirstTotNum(service::BuildAdoConnectString("/no/such/file.mdb", ""), "select 1 as TotNum"),
               ado::Error);
}

// The count is kept in a 16-bit variable: the edges of its range on both sides.
TEST(FirstTotNum, TakesEveryCountOfSixteenBitsAndNoMore) {
  const struct {
    const char* total;
    // Fractions are rounded before the range check: 32767.4 becomes 32767 and fits, while 32767.5
    // becomes 32768 and does not.
    std::optional<std::int16_t> count;  // none: overflow
  } cases[] = {{"32767", 32767}, {"32768", std::nullopt}, {"-32768", -32768}, {"-32769", std::nullopt},
               {"32767.4", 32767}, {"32767.5", std::nullopt}, {"65536", std::nullopt}};
  for (const auto& c : cases) {
    const std::string sql = std::string("select ") + c.total + " as TotNum from MainProject";
    // An empty count stands for the expected exception here, not for the empty result that
    // FirstTotNum gives when there is no row.
    if (c.count) {
      EXPECT_EQ(service::FirstTotNum(Fixture(), sql), c.count) << c.total;
    } else {
      EXPECT_THROW(service::FirstTotNum(Fixture(), sql), std::overflow_error) << c.total;
    }
  }
}

}  // namespace
