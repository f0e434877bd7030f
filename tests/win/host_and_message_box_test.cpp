#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <vector>

#include "com/host_slots.h"
#include "win/host_strings.h"
#include "win/message_box.h"

namespace {

namespace fs = std::filesystem;

class HostStringTableTest : public testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("kdl_host_test_" + std::to_string(::getpid()));
    fs::create_directories(dir_);
  }
  void TearDown() override {
    KdlSetHostResourcePath(nullptr);
    fs::remove_all(dir_);
  }
  std::string Write(const std::string& name, const std::string& texts_and_end) {
    const fs::path path = dir_ / name;
    std::ofstream(path, std::ios::binary) << "Kdl4Win language resource file 1\ncodepage 1252\n" << texts_and_end;
    return path.string();
  }
  static std::string Load(std::int32_t id) {
    char buffer[100];
    const int n = win::LoadHostString(id, buffer, sizeof buffer);
    return std::string(buffer, static_cast<std::size_t>(n));
  }
  fs::path dir_;
};

TEST_F(HostStringTableTest, IsEmptyUntilTheHostRegistersOne) {
  KdlSetHostResourcePath(nullptr);
  EXPECT_FALSE(win::HostStringTable());
  EXPECT_EQ(Load(4251), "");
}

TEST_F(HostStringTableTest, FollowsTheRegisteredPath) {
  const std::string english = Write("english.lng", "4251 Cannot load.\nend 1\n");
  const std::string other = Write("other.lng", "4251 Autre.\n5801 x\nend 2\n");
  KdlSetHostResourcePath(english.c_str());
  EXPECT_EQ(Load(4251), "Cannot load.");
  EXPECT_EQ(Load(5801), "");
  KdlSetHostResourcePath(other.c_str());
  EXPECT_EQ(Load(4251), "Autre.");
  KdlSetHostResourcePath(nullptr);
  EXPECT_EQ(Load(4251), "");
}

TEST_F(HostStringTableTest, ADamagedOrMissingTableIsEmpty) {
  const std::string damaged = Write("damaged.lng", "4251 Cannot load.\n");  // no closing line
  KdlSetHostResourcePath(damaged.c_str());
  EXPECT_EQ(Load(4251), "");
  const std::string missing = (dir_ / "missing.lng").string();
  KdlSetHostResourcePath(missing.c_str());
  EXPECT_EQ(Load(4251), "");
}

TEST(MessageBox, GoesToTheHostsHandler) {
  std::vector<std::string> shown;
  KdlSetMessageBoxHandler([](const char* text, void* context) { static_cast<std::vector<std::string>*>(context)->push_back(text); },
                          &shown);
  win::ShowMessageBox("Le fichier ne peut pas \xC3\xAAtre charg\xC3\xA9.");
  KdlSetMessageBoxHandler(nullptr, nullptr);
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0], "Le fichier ne peut pas \xC3\xAAtre charg\xC3\xA9.");
}

TEST(MessageBox, WithoutAHandlerGoesToStandardError) {
  KdlSetMessageBoxHandler(nullptr, nullptr);
  testing::internal::CaptureStderr();
  win::ShowMessageBox("language file missing");
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "language file missing\n");
}

}  // namespace
