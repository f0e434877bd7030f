#include <gtest/gtest.h>

#include <fstream>

#include "win/registry_access.h"

namespace {

namespace fs = std::filesystem;

class RegistryAccessTest : public testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("kdl_registry_access_test_" + std::to_string(::getpid()));
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }
  fs::path dir_;
};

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
  std::ofstream(dir_ / "plain-file") << "x";
  win::RegistryAccess registry(dir_ / "plain-file" / "registry.reg");
  EXPECT_THROW(registry.OpenKey(win::RegistryHive::CurrentUser, "Software\\Kemblor", true), std::runtime_error);
  EXPECT_FALSE(registry.IsKeyOpen());
}

}  // namespace
