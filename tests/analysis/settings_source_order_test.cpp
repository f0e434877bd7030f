// The translation-memory settings look-up over fixture databases: which record a component row
// shows, and how each value reads.
#include "shared/settings_source_order.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>

#include "ado/ado.h"
#include "connect_string.h"

namespace {

using reports::shared::SettingsCaptions;
using reports::shared::SettingsSourceOrder;

std::string Connection(const std::string& fixture) {
  return service::BuildAdoConnectString(std::string(KDL_FIXTURE_FOLDER) + "/" + fixture + ".mdb", "");
}

const SettingsCaptions kLangComp = {"70%", "5", "1%", "2%", "3%", "4%", "5%", "True", "C:\\lc.ini", "C:\\lc.sgml"};
const SettingsCaptions kLanguage = {"75%", "3", "2%", "2%", "2%", "2%", "2%", "False", "C:\\lang.ini", ""};
const SettingsCaptions kQuoted = {"90%", "1", "4%", "4%", "4%", "4%", "4%", "True", "", "C:\\o'key.ini"};
const SettingsCaptions kDefault = {"60%", "9", "0%", "0%", "0%", "0%", "0%", "False", "", ""};
const SettingsCaptions kNulls = {"%", "", "%", "%", "%", "%", "%", "False", "", ""};
const SettingsCaptions kProject = {"80%", "4", "3%", "3%", "3%", "3%", "3%", "True", "", "E:\\prj\\sgml.ini"};

struct LookupCase {
  const char* name;
  const char* fixture;
  const char* lang_comp_settings_id;
  const char* language_settings_id;
  std::optional<SettingsCaptions> shown;
};

void PrintTo(const LookupCase& c, std::ostream* out) { *out << c.name; }

class SettingsSourceOrderTest : public ::testing::TestWithParam<LookupCase> {};

TEST_P(SettingsSourceOrderTest, ShowsTheFirstRecordFound) {
  const LookupCase& c = GetParam();
  EXPECT_EQ(SettingsSourceOrder(Connection(c.fixture), c.lang_comp_settings_id, c.language_settings_id),
            c.shown);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, SettingsSourceOrderTest,
    ::testing::Values(
        LookupCase{"LanguageComponentFirst", "settings", "LC", "LANG", kLangComp},
        LookupCase{"EmptyLanguageComponentKeyFallsToLanguage", "settings", "", "LANG", kLanguage},
        LookupCase{"UnknownKeysAndNoProjectRecordGiveDefault", "settings", "NOPE", "NONE", kDefault},
        LookupCase{"ProjectRecordBeforeDefault", "project", "NOPE", "NONE", kProject},
        LookupCase{"KeyWithASingleQuote", "settings", "O'Key", "", kQuoted},
        LookupCase{"NullValues", "settings", "NULLS", "LC", kNulls},
        LookupCase{"NothingFoundWithoutDefault", "cjk", "NOPE", "", std::nullopt},
        LookupCase{"KeyThatWouldChangeTheStatement", "cjk", "x' or '1'='1", "", std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SettingsSourceOrder, AMissingDatabaseFails) {
  EXPECT_THROW(SettingsSourceOrder(Connection("absent"), "LC", ""), ado::Error);
}

}  // namespace
