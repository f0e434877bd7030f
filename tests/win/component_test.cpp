/*
 * Checks which folder the component takes as its own, with and without a folder named by a test,
 * and that its registered help file is kept per thread.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <thread>

#include "win/component.h"

namespace {

namespace fs = std::filesystem;

TEST(ComponentFolder, IsTheFolderOfTheModuleHoldingTheCode) {
  // Linked statically, the code lies in this test program.
  const fs::path program = fs::read_symlink("/proc/self/exe");
  EXPECT_EQ(win::ComponentFolder(), program.parent_path());
}

TEST(ComponentFolder, TestsCanNameTheFolder) {
  const fs::path own = win::ComponentFolder();
  win::SetComponentFolderForTesting("/opt/kdl #1");
  EXPECT_EQ(win::ComponentFolder(), fs::path("/opt/kdl #1"));
  // nullopt brings back the real folder, which later tests in the process need.
  win::SetComponentFolderForTesting(std::nullopt);
  EXPECT_EQ(win::ComponentFolder(), own);
}

TEST(ComponentHelpFile, IsRegisteredPerThread) {
  EXPECT_EQ(win::ComponentHelpFile(), fs::path());
  win::SetComponentHelpFile("/opt/kdl/Hlp/Drelmo1036.hlp");
  // A start value other than the expected empty path proves that the thread has written its
  // answer.
  fs::path seen_by_other = "unset";
  std::thread other([&] { seen_by_other = win::ComponentHelpFile(); });
  other.join();
  EXPECT_EQ(seen_by_other, fs::path());
  EXPECT_EQ(win::ComponentHelpFile(), fs::path("/opt/kdl/Hlp/Drelmo1036.hlp"));
}

}  // namespace
