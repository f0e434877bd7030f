/*
 * Checks the two ways the component reaches its host: texts read from a string table whose path
 * the host registers, and message boxes passed to the host's handler. Both settings outlast a
 * test, so they are reset: the path by the fixture's TearDown, the handler by the test that sets
 * it.
 */
#include <gtest/gtest.h>

#include <vector>

#include "com/host_slots.h"
#include "temp_folder_test_base.h"
#include "win/host_strings.h"
#include "win/message_box.h"

namespace {

namespace fs = std::filesystem;

class HostStringTableTest : public win_test::TempFolderTest {
 protected:
  void TearDown() override {
    KdlSetHostResourcePath(nullptr);
    TempFolderTest::TearDown();
  }
  // `texts_and_end` must close with the number of entries: one text ends in "end 1", two in "end
  // 2".
  std::string WriteTable(const std::string& name, const std::string& texts_and_end) const {
    return Write(name, "Kdl4Win language resource file 1\ncodepage 1252\n" + texts_and_end).string();
  }
  static std::string Load(std::int32_t id) {
    char buffer[100];
    // The result is the text's length in bytes; 0 gives the empty string for an unknown number.
    const int n = win::LoadHostString(id, buffer, sizeof buffer);
    return std::string(buffer, static_cast<std::size_t>(n));
  }
};

TEST_F(HostStringTableTest, IsEmptyUntilTheHostRegistersOne) {
  KdlSetHostResourcePath(nullptr);
  EXPECT_FALSE(win::HostStringTable());
  EXPECT_EQ(Load(4251), "");
}

TEST_F(HostStringTableTest, FollowsTheRegisteredPath) {
  const std::string english = WriteTable("english.lng", "4251 Cannot load.\nend 1\n");
  const std::string other = WriteTable("other.lng", "4251 Autre.\n5801 x\nend 2\n");
  KdlSetHostResourcePath(english.c_str());
  EXPECT_EQ(Load(4251), "Cannot load.");
  EXPECT_EQ(Load(5801), "");
  // The new path must take effect at once, without texts kept from the first table.
  KdlSetHostResourcePath(other.c_str());
  EXPECT_EQ(Load(4251), "Autre.");
  KdlSetHostResourcePath(nullptr);
  EXPECT_EQ(Load(4251), "");
}

TEST_F(HostStringTableTest, ADamagedOrMissingTableIsEmpty) {
  const std::string damaged = WriteTable("damaged.lng", "4251 Cannot load.\n");  // no closing line
  KdlSetHostResourcePath(damaged.c_str());
  EXPECT_EQ(Load(4251), "");
  const std::string missing = (dir_ / "missing.lng").string();
  KdlSetHostResourcePath(missing.c_str());
  EXPECT_EQ(Load(4251), "");
}

TEST(MessageBox, GoesToTheHostsHandler) {
  std::vector<std::string> shown;
  // Without captures the lambda converts to a plain function pointer, so the vector has to travel
  // as the context.
  KdlSetMessageBoxHandler([](const char* text, void* context) { static_cast<std::vector<std::string>*>(context)->push_back(text); },
                          &shown);
  win::ShowMessageBox("Le fichier ne peut pas \xC3\xAAtre charg\xC3\xA9.");
  // `shown` dies with the test, so the handler must not keep pointing to it.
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
