/*
 * Checks win::RegistryAccess against a registry kept in a file inside the test's temporary folder.
 * The tests try to open a key under the current-user hive and watch IsKeyOpen(). They cover
 * creating a key, a key that is missing, and a store that cannot be written.
 */
#include <gtest/gtest.h>

#include "temp_folder_test_base.h"
#include "win/registry_access.h"

namespace {

namespace fs = std::filesystem;

class RegistryAccessTest : public win_test::TempFolderTest {};

TEST_F(RegistryAccessTest, CreatesTheKeyAndWritesValues) {
  const fs::path file = dir_ / "registry.reg";
  win::RegistryAccess registry(file);
  EXPECT_FALSE(registry.IsKeyOpen());
  registry.OpenKey(win::RegistryHive::CurrentUser, "Software\\Kemblor\\Shared\\Ui Language", true);
  ASSERT_TRUE(registry.IsKeyOpen());
  registry.SetStringValue("1036", "off");
  registry.SetStringValue("1036", "on");
  registry.CloseKey();
  EXPECT_FALSE(registry.IsKeyOpen());

  // A second object reads the file after the key is closed, so the value must have reached the
  // disk.
  const win::RegistryStore store(file);
  EXPECT_EQ(store.GetString("HKEY_CURRENT_USER\\Software\\Kemblor\\Shared\\Ui Language", "1036"), "on");
}

TEST_F(RegistryAccessTest, WithoutCreateAMissingKeyStaysClosed) {
  win::RegistryAccess registry(dir_ / "registry.reg");
  registry.OpenKey(win::RegistryHive::CurrentUser, "Software\\Nowhere", false);
  EXPECT_FALSE(registry.IsKeyOpen());
  EXPECT_THROW(registry.SetStringValue("1033", "on"), std::logic_error);
}

TEST_F(RegistryAccessTest, AnUnwritableStoreFailsToOpen) {
  // A regular file stands where the store's folder would be, so nothing can be created below it,
  // whatever the user's rights.
  Write("plain-file", "x");
  win::RegistryAccess registry(dir_ / "plain-file" / "registry.reg");
  EXPECT_THROW(registry.OpenKey(win::RegistryHive::CurrentUser, "Software\\Kemblor", true), std::runtime_error);
  EXPECT_FALSE(registry.IsKeyOpen());
}

}  // namespace
