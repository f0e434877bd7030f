/*
 * Checks what service::SetUiLanguage changes when a language file loads and what it leaves alone
 * when the load fails. A test installs language files through the fixture, switches, and then
 * compares the loaded module, the recorded language, the thread locale, the help file and the
 * registry values. String 5822 serves as the probe, because its text differs in each language used
 * here. The damaged files are built by a parameterised suite, and the last test runs switches on
 * two threads to show that the language state is kept per thread.
 */
#include <fstream>
#include <thread>

#include "localise_fixture.h"
#include "win/resource_module.h"

namespace localise_test {
namespace {

class SetUiLanguageTest : public LocaliseFixture {};

using Values = std::map<std::string, std::optional<std::string>>;

TEST_F(SetUiLanguageTest, FrenchFilePresentSwitchesEverything) {
  InstallBuiltLanguage(1036);
  service::SetUiLanguage(1036);

  EXPECT_EQ(service::LoadLocalisedString(5822), "Langue source");
  EXPECT_EQ(service::Localise().glngUiLcid, 1036);
  ASSERT_TRUE(service::Localise().ghLanguageDll);
  EXPECT_EQ(service::Localise().ghLanguageDll->path(), folder_ / "Lng" / "Kdl4Win1036.lng");
  EXPECT_EQ(win::GetThreadLocale(), 1036);
  EXPECT_EQ(win::ComponentHelpFile(), folder_ / "Hlp" / "Drelmo1036.hlp");
  EXPECT_EQ(UiLanguageValues(),
            (Values{{"1031", "off"}, {"1033", "off"}, {"1034", "off"}, {"1036", "on"}, {"1041", "off"}}));
  EXPECT_TRUE(messages_.empty());
}

TEST_F(SetUiLanguageTest, ALanguageOutsideTheFiveLoadsWithAllValuesOff) {
  // One string is enough, as 5822 is the one text this test looks up. 1040 has no value among the
  // five in the registry, so none of them may be on after the switch.
  InstallLanguage(1040, {{5822, "Lingua di origine"}});
  service::SetUiLanguage(1040);

  EXPECT_EQ(service::LoadLocalisedString(5822), "Lingua di origine");
  EXPECT_EQ(service::Localise().glngUiLcid, 1040);
  EXPECT_EQ(win::GetThreadLocale(), 1040);
  EXPECT_EQ(UiLanguageValues(),
            (Values{{"1031", "off"}, {"1033", "off"}, {"1034", "off"}, {"1036", "off"}, {"1041", "off"}}));
}

TEST_F(SetUiLanguageTest, MissingFileShowsTheMessageInThePreviousLanguageAndChangesNothingElse) {
  InstallBuiltLanguage(1036);
  service::SetUiLanguage(1036);
  // Keeping a reference here makes the later comparison one of identity: the module must be the
  // same object, not a second load of the same file.
  const auto french_module = service::Localise().ghLanguageDll;
  // The whole file is kept as text, so a change to any value shows up, not just to the values of
  // the two languages involved.
  const std::string registry_before = [&] {
    std::ifstream in(registry_file_);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }();

  service::SetUiLanguage(1041);

  ASSERT_EQ(messages_.size(), 1u);
  // The lookup runs after the failed switch and still finds the French table, so both sides are
  // the French text of string 4251.
  EXPECT_EQ(messages_[0], service::LoadLocalisedString(4251));
  EXPECT_NE(messages_[0].find("Impossible de charger"), std::string::npos) << messages_[0];
  EXPECT_EQ(service::Localise().ghLanguageDll, french_module);
  EXPECT_EQ(service::Localise().glngUiLcid, 1036);
  EXPECT_EQ(win::GetThreadLocale(), 1036);
  EXPECT_EQ(service::LoadLocalisedString(5822), "Langue source");
  std::ifstream in(registry_file_);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), registry_before);
  // The help file is registered before the load is tried, and stays so.
  EXPECT_EQ(win::ComponentHelpFile(), folder_ / "Hlp" / "Drelmo1041.hlp");
}

TEST_F(SetUiLanguageTest, MissingFileBeforeAnySwitchShowsTheHostsMessage) {
  service::SetUiLanguage(1041);

  ASSERT_EQ(messages_.size(), 1u);
  EXPECT_NE(messages_[0].find("could not be loaded"), std::string::npos) << messages_[0];
  EXPECT_FALSE(service::Localise().ghLanguageDll);
  // 0 is what the cleared record holds, so a failed first switch leaves the thread as if no switch
  // had been tried.
  EXPECT_EQ(service::Localise().glngUiLcid, 0);
  EXPECT_EQ(win::GetThreadLocale(), win::kSystemDefaultLcid);
  // The fixture names the registry file without creating it, so its absence shows that the failed
  // switch wrote nothing.
  EXPECT_FALSE(fs::exists(registry_file_));
}

TEST_F(SetUiLanguageTest, WithoutAHostTableTheMessageIsEmpty) {
  KdlSetHostResourcePath(nullptr);
  service::SetUiLanguage(1041);
  // With neither a loaded module nor a host table there is no source for the text, yet the box is
  // still shown: one message, and it is empty.
  EXPECT_EQ(messages_, std::vector<std::string>{""});
}

// A failed switch is still reported by the message box alone and the put succeeds, also when
// the host's own table cannot be loaded to give the message its text.
TEST_F(SetUiLanguageTest, MissingFileWhileTheHostsTableCannotBeLoaded) {
  const fs::path table = folder_ / "Kdl4Win1033-damaged.lng";
  // Unlike the test above, a host table is registered here but its content does not load. The
  // message then carries the path of the language file and the reason for the failure in place of
  // the table's text.
  std::ofstream(table, std::ios::binary) << "not a language file";
  KdlSetHostResourcePath(table.c_str());
  EXPECT_NO_THROW(service::SetUiLanguage(1041));
  ASSERT_EQ(messages_.size(), 1u);
  EXPECT_NE(messages_[0].find((folder_ / "Lng" / "Kdl4Win1041.lng").string()), std::string::npos) << messages_[0];
  EXPECT_NE(messages_[0].find("no such file"), std::string::npos) << messages_[0];
  EXPECT_FALSE(service::Localise().ghLanguageDll);
}

TEST_F(SetUiLanguageTest, ASuccessfulSwitchFreesThePreviousModule) {
  InstallBuiltLanguage(1036);
  InstallBuiltLanguage(1031);
  service::SetUiLanguage(1036);
  // A weak pointer watches the module without owning it. A shared one would keep the French module
  // alive, and expired() could not become true.
  std::weak_ptr<win::ResourceModule> french = service::Localise().ghLanguageDll;
  service::SetUiLanguage(1031);
  EXPECT_TRUE(french.expired());
  EXPECT_EQ(service::LoadLocalisedString(5822), "Ausgangssprache");
  EXPECT_EQ(RegistryValue("1031"), "on");
  EXPECT_EQ(RegistryValue("1036"), "off");
}

// Gives an empty string if the file cannot be opened; the damaged-file test checks for that before
// it uses the bytes.
std::string BuiltGermanFile() {
  std::ifstream in(BuiltComponentFolder() / "Lng" / "Kdl4Win1031.lng", std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// The opening lines of a well-formed file. The cases below add numbered texts and an end line
// whose number matches the entries, so the one fault in each is the intended one.
const std::string kHead = "Kdl4Win language resource file 1\ncodepage 1252\n";

// The damage is made when the test runs: the built files are not at hand while tests are listed.
struct DamagedCase {
  // Also becomes the last part of the test's name, so it has to be unique and made of letters,
  // digits or underscores.
  const char* name;
  std::string (*bytes)();
};

class DamagedLanguageFileTest : public LocaliseFixture, public testing::WithParamInterface<DamagedCase> {};

TEST_P(DamagedLanguageFileTest, IsAFailedLoadThatChangesNothing) {
  InstallBuiltLanguage(1036);
  service::SetUiLanguage(1036);
  const auto french_module = service::Localise().ghLanguageDll;
  const std::string damaged = GetParam().bytes();
  // Empty bytes are right for the case named Empty alone. In any other case they mean that the
  // built German file could not be read, and the test would pass for the wrong reason.
  ASSERT_FALSE(damaged.empty() && std::string(GetParam().name) != "Empty") << "built file missing";
  InstallLanguageBytes(1031, damaged);

  service::SetUiLanguage(1031);

  ASSERT_EQ(messages_.size(), 1u);
  EXPECT_NE(messages_[0].find("Impossible de charger"), std::string::npos) << messages_[0];
  EXPECT_EQ(service::Localise().ghLanguageDll, french_module);
  EXPECT_EQ(service::Localise().glngUiLcid, 1036);
  EXPECT_EQ(win::GetThreadLocale(), 1036);
  // Both values date from the French switch: the failed German one must neither turn 1036 off nor
  // 1031 on.
  EXPECT_EQ(RegistryValue("1036"), "on");
  EXPECT_EQ(RegistryValue("1031"), "off");
}

// Truncation is tried in the middle and at the very last byte, since a file short of one byte is
// easily taken for whole. NumberTwice has two entries and says end 2, so the repeated 5822 is its
// sole fault. InvalidBytes uses 0x81, which code page 1252 leaves unassigned; the s after it is no
// hex digit, so the escape ends there.
INSTANTIATE_TEST_SUITE_P(
    Damage, DamagedLanguageFileTest,
    testing::Values(
        DamagedCase{"Truncated", [] { const std::string f = BuiltGermanFile(); return f.substr(0, f.size() / 2); }},
        DamagedCase{"TruncatedByOneByte", [] { const std::string f = BuiltGermanFile(); return f.substr(0, f.size() - 1); }},
        DamagedCase{"WrongSignature", [] { return "MZ" + BuiltGermanFile().substr(2); }},
        DamagedCase{"NumberTwice", [] { return kHead + "5822 Ausgangssprache\n5822 Zielsprache\nend 2\n"; }},
        DamagedCase{"InvalidBytes", [] { return kHead + "5822 Ausgangs\x81sprache\nend 1\n"; }},
        DamagedCase{"Empty", [] { return std::string(); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SetUiLanguageTest, AnUnwritableRegistryIsIgnored) {
  // A plain file stands where the registry path needs a folder, so registry.reg can be neither
  // created nor opened below it.
  std::ofstream(folder_ / "plain-file") << "x";
  ::setenv("KDL_REGISTRY", (folder_ / "plain-file" / "registry.reg").c_str(), 1);
  InstallBuiltLanguage(1034);

  EXPECT_NO_THROW(service::SetUiLanguage(1034));

  EXPECT_EQ(service::Localise().glngUiLcid, 1034);
  EXPECT_EQ(service::LoadLocalisedString(5822), "Idioma de origen");
  EXPECT_TRUE(messages_.empty());
}

TEST_F(SetUiLanguageTest, AHashInTheFolderIsKept) {
  const fs::path odd = folder_ / "kdl #2";
  fs::create_directories(odd / "Lng");
  // Copied by hand because InstallBuiltLanguage writes to the fixture's own Lng folder, while the
  // component folder is about to become the odd one. TearDown still removes it, as it lies inside
  // folder_.
  fs::copy_file(BuiltComponentFolder() / "Lng" / "Kdl4Win1036.lng", odd / "Lng" / "Kdl4Win1036.lng");
  win::SetComponentFolderForTesting(odd);

  service::SetUiLanguage(1036);

  EXPECT_EQ(win::ComponentHelpFile(), odd / "Hlp" / "Drelmo1036.hlp");
  EXPECT_EQ(service::Localise().glngUiLcid, 1036);
}

TEST_F(SetUiLanguageTest, TwoThreadsKeepTheirOwnLanguage) {
  InstallBuiltLanguage(1036);
  InstallBuiltLanguage(1041);
  InstallBuiltLanguage(1031);
  // German on the main thread makes leaks visible: a new thread that took over this state would
  // read the German text instead of the host's.
  service::SetUiLanguage(1031);

  // Each thread fills its own Seen, and the main thread reads them after both joins, so no lock is
  // needed.
  struct Seen {
    std::string before_switch, after_switch, status;
    std::int32_t locale = 0;
  };
  auto run = [](std::int32_t lcid, Seen& seen) {
    seen.before_switch = service::LoadLocalisedString(5822);
    service::SetUiLanguage(lcid);
    for (int i = 0; i < 200; ++i) {  // interleave with the other thread
      seen.after_switch = service::LoadLocalisedString(5822);
      seen.status = service::LoadLocalisedString(5806);
    }
    seen.locale = win::GetThreadLocale();
  };
  Seen french, japanese;
  // std::thread copies its arguments, and a copy would not bind to the Seen& parameter; std::ref
  // passes the caller's object.
  std::thread a(run, 1036, std::ref(french));
  std::thread b(run, 1041, std::ref(japanese));
  a.join();
  b.join();

  // A new thread starts with the host's table, whatever other threads loaded.
  EXPECT_EQ(french.before_switch, "Source Language");
  EXPECT_EQ(japanese.before_switch, "Source Language");
  EXPECT_EQ(french.after_switch, "Langue source");
  EXPECT_EQ(french.status, "Traduction en cours");
  EXPECT_EQ(french.locale, 1036);
  // Texts come back as UTF-8: these are five characters of three bytes each.
  EXPECT_EQ(japanese.after_switch, "\xE3\x82\xBD\xE3\x83\xBC\xE3\x82\xB9\xE8\xA8\x80\xE8\xAA\x9E");  // ソース言語
  EXPECT_EQ(japanese.status, "\xE7\xBF\xBB\xE8\xA8\xB3\xE4\xB8\xAD");                                // 翻訳中
  EXPECT_EQ(japanese.locale, 1041);
  // This thread is untouched.
  EXPECT_EQ(service::LoadLocalisedString(5822), "Ausgangssprache");
  EXPECT_EQ(win::GetThreadLocale(), 1031);
}

}  // namespace
}  // namespace localise_test
