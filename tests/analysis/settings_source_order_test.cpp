// The translation-memory settings look-up over fixture databases: which record a component row
// shows, and how each value reads.
#include "shared/settings_source_order.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <ostream>
#include <string>

#include "ado/ado.h"
#include "analysis/register_layouts.h"
#include "connect_string.h"
#include "reporting/layout_registry.h"
#include "reporting/report.h"
#include "tly_globals.h"
#include "update/register_layouts.h"

namespace {

using reports::shared::SettingsCaptions;
using reports::shared::SettingsSourceOrder;

std::string Connection(const std::string& fixture) {
  return service::BuildAdoConnectString(std::string(KDL_FIXTURE_FOLDER) + "/" + fixture + ".mdb", "");
}

// The ten texts stand in the order of kSettingsValueLabels, which the row test below walks with
// the same index. Numbers that are percentages carry their sign and flags read True or False, as
// on the labels.
const SettingsCaptions kLangComp = {"70%", "5", "1%", "2%", "3%", "4%", "5%", "True", "C:\\lc.ini", "C:\\lc.sgml"};
const SettingsCaptions kLanguage = {"75%", "3", "2%", "2%", "2%", "2%", "2%", "False", "C:\\lang.ini", ""};
const SettingsCaptions kQuoted = {"90%", "1", "4%", "4%", "4%", "4%", "4%", "True", "", "C:\\o'key.ini"};
const SettingsCaptions kDefault = {"60%", "9", "0%", "0%", "0%", "0%", "0%", "False", "", ""};
// A Null percentage leaves the bare sign, a Null flag reads False and the other Nulls read as
// empty text.
const SettingsCaptions kNulls = {"%", "", "%", "%", "%", "%", "%", "False", "", ""};
const SettingsCaptions kProject = {"80%", "4", "3%", "3%", "3%", "3%", "3%", "True", "", "E:\\prj\\sgml.ini"};

// The two keys are tried in the order of the fields. An empty optional in shown means that no
// record was found, which differs from a record full of Nulls.
struct LookupCase {
  const char* name;
  const char* fixture;
  const char* lang_comp_settings_id;
  const char* language_settings_id;
  std::optional<SettingsCaptions> shown;
};

void PrintTo(const LookupCase& c, std::ostream* out) { *out << c.name; }

class SettingsSourceOrderTest : public ::testing::TestWithParam<LookupCase> {};

// The order under test is language-component key, language key, project record, then the default
// record. The search stops at the first record that exists.
TEST_P(SettingsSourceOrderTest, ShowsTheFirstRecordFound) {
  const LookupCase& c = GetParam();
  EXPECT_EQ(SettingsSourceOrder(Connection(c.fixture), c.lang_comp_settings_id, c.language_settings_id),
            c.shown);
}

// In NullValues the language key LC would also match, but the NULLS record wins, so Null values do
// not send the search on to the next key. The last case runs on a database that does hold a
// record, K-SET. If the quote in the key ended the text literal, the condition would be true for
// that record; the empty result shows that the key is compared as plain text.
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

// The row step on a layout instance of each report: a row without any record (no key matches
// and there is no 'DEFAULT') shows "????" in all ten labels, also after a row that found one,
// never the settings of that earlier row.
class ComponentSettingsRows : public ::testing::TestWithParam<const char*> {};

TEST_P(ComponentSettingsRows, ARowWithoutARecordShowsThePlaceholders) {
  reporting::LayoutRegistry registry;
  reports::analysis::RegisterLayouts(registry);
  reports::update::RegisterLayouts(registry);
  const std::unique_ptr<reporting::Report> layout = registry.Create(GetParam());
  reports::shared::ComponentSettings settings(*layout);
  // Show takes no connection argument, so the global has to name the fixture before the first call
  // in the loop.
  service::Globals().gstrConnectString = Connection("cjk");
  // Reads the labels anew at each call, so every round sees what the latest Show left on the
  // layout.
  const auto shown = [&] {
    SettingsCaptions captions;
    for (std::size_t i = 0; i < captions.size(); ++i)
      captions[i] = layout->GetLabel(reports::shared::kSettingsValueLabels[i]).Caption();
    return captions;
  };
  const SettingsCaptions placeholders = {"????", "????", "????", "????", "????",
                                         "????", "????", "????", "????", "????"};
  const SettingsCaptions own = {"85%", "7", "1%", "1%", "1%", "1%", "1%", "True", "K:\\h.ini", "K:\\s.ini"};
  // Rows with and without a record alternate on one layout. After K-SET the labels hold "85%" and
  // so on, so a Show that merely skipped a row without a record would leave those values standing
  // and fail the next round.
  for (const auto& [lang_comp_key, expected] :
       {std::pair{"NOPE", placeholders}, std::pair{"K-SET", own}, std::pair{"", placeholders},
        std::pair{"K-SET", own}, std::pair{"x' or '1'='1", placeholders}}) {
    layout->GetField("txtLangCompVantorSettingsID").Bind(std::string(lang_comp_key));
    // A Null language key leaves the first key alone to decide whether a record is found.
    layout->GetField("txtLanguagesVantorSettingsID").Bind(common::Null{});
    settings.Show();
    EXPECT_EQ(shown(), expected) << GetParam() << ", key " << lang_comp_key;
  }
}

INSTANTIATE_TEST_SUITE_P(Layouts, ComponentSettingsRows,
                         ::testing::Values("rptAnalysisComponentAnalysis", "rptUpdateComponentAnalysis"));

// A database that cannot be opened is an error, unlike a search without a match, which gives an
// empty optional.
TEST(SettingsSourceOrder, AMissingDatabaseFails) {
  EXPECT_THROW(SettingsSourceOrder(Connection("absent"), "LC", ""), ado::Error);
}

}  // namespace
