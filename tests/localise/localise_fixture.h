/*
 * Gives a localisation test a known starting state and undoes it afterwards. SetUp points the
 * library at the test's own folder and clears the language state; the Install helpers then put
 * files such as Kdl4Win1036.lng where a switch looks for them, and RegistryValue reads back what
 * the switch stored. A language file has to be installed before the switch that needs it. Message
 * boxes end up as strings in messages_, in the order they were shown.
 */
#pragma once
// A component folder of its own per test (Lng/ with chosen language files), a registry file of
// its own, the host's English string table registered, message boxes collected, and the
// thread's language state as a fresh thread has it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "catalogue.h"
#include "com/host_slots.h"
#include "localise.h"
#include "tly_globals.h"
#include "win/code_page.h"
#include "win/component.h"
#include "win/language_file.h"
#include "win/registry_store.h"
#include "win/thread_locale.h"

namespace localise_test {

namespace fs = std::filesystem;

inline constexpr const char* kUiLanguageKey = "HKEY_CURRENT_USER\\Software\\Kemblor\\Shared\\Ui Language";

class LocaliseFixture : public testing::Test {
 protected:
  void SetUp() override {
    std::string test_name = testing::UnitTest::GetInstance()->current_test_info()->name();
    // The name of a parameterised test carries a slash: IsAFailedLoadThatChangesNothing/Empty
    // would otherwise make a nested folder.
    std::replace(test_name.begin(), test_name.end(), '/', '_');
    // The process id keeps test processes that run side by side out of each other's folders.
    folder_ = fs::temp_directory_path() / ("kdl_localise_" + std::to_string(::getpid()) + "_" + test_name);
    fs::remove_all(folder_);
    fs::create_directories(folder_ / "Lng");
    win::SetComponentFolderForTesting(folder_);
    registry_file_ = folder_ / "registry.reg";
    ::setenv("KDL_REGISTRY", registry_file_.c_str(), 1);
    host_table_ = (BuiltComponentFolder() / "Lng" / "Kdl4Win1033.lng").string();
    KdlSetHostResourcePath(host_table_.c_str());
    // A lambda without captures converts to a plain function pointer, so messages_ travels as the
    // context pointer. TearDown takes the handler away before the vector is destroyed.
    KdlSetMessageBoxHandler(
        [](const char* text, void* context) { static_cast<std::vector<std::string>*>(context)->push_back(text); },
        &messages_);
    service::Localise() = {};
    service::Globals().gvarUiLanguage.reset();
    win::SetThreadLocale(win::kSystemDefaultLcid);
    win::SetComponentHelpFile({});
  }

  void TearDown() override {
    service::Localise() = {};
    KdlSetMessageBoxHandler(nullptr, nullptr);
    KdlSetHostResourcePath(nullptr);
    win::SetComponentFolderForTesting(std::nullopt);
    ::unsetenv("KDL_REGISTRY");
    fs::remove_all(folder_);
  }

  // Copies the built language file of `lcid` into the test's component folder.
  void InstallBuiltLanguage(std::int32_t lcid) {
    const std::string name = "Kdl4Win" + std::to_string(lcid) + ".lng";
    // Throws if the built file is absent, so a test cannot go on without its language.
    fs::copy_file(BuiltComponentFolder() / "Lng" / name, folder_ / "Lng" / name, fs::copy_options::overwrite_existing);
  }

  void InstallLanguage(std::int32_t lcid, std::map<std::int32_t, std::string> texts, unsigned code_page = 1252) {
    win::LanguageFile file;
    file.code_page = code_page;
    file.texts = std::move(texts);
    InstallLanguageBytes(lcid, win::SerializeLanguageFile(file));
  }

  void InstallLanguageBytes(std::int32_t lcid, const std::string& bytes) {
    // The temporary stream closes at the end of this statement, so the bytes are on disk when the
    // method returns. They are not checked, which lets a test install a damaged file.
    std::ofstream(folder_ / "Lng" / ("Kdl4Win" + std::to_string(lcid) + ".lng"), std::ios::binary) << bytes;
  }

  std::optional<std::string> RegistryValue(const std::string& name) const {
    return win::RegistryStore(registry_file_).GetString(kUiLanguageKey, name);
  }

  using Values = std::map<std::string, std::optional<std::string>>;
  // The five values of the language record, by name.
  Values UiLanguageValues() const {
    Values values;
    // Each name gets an entry, so comparing with a full map checks all five values at once.
    for (const char* name : {"1031", "1033", "1034", "1036", "1041"}) values[name] = RegistryValue(name);
    return values;
  }

  fs::path folder_;
  fs::path registry_file_;
  std::string host_table_;
  std::vector<std::string> messages_;
};

}  // namespace localise_test
