/*
 * Exercises a registry kept in a text file, using real files in a temporary folder that the
 * fixture makes and deletes around each of its tests. Values go in through SetString or Edit, and
 * the outcome is checked through another store object, the raw file text, the parser or the file's
 * inode. The damaged and failing edits have to leave the bytes on disk as they were, and two
 * forked processes write to one file at once. The last test stands outside the fixture and covers
 * how the default path follows from three environment variables.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "win/registry_store.h"

namespace fs = std::filesystem;

namespace {

class RegistryStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp replaces the X's in place, so this has to be a writable array, and it holds the real
    // folder name only after the call.
    char pattern[] = "/tmp/kdl-registry-XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    folder_ = pattern;
    // Nobody creates "sub" here, so the first write through a store has to make the parent folder
    // itself.
    file_ = folder_ / "sub" / "registry.reg";
  }
  void TearDown() override { fs::remove_all(folder_); }

  // Reads the bytes without any parsing. A file that cannot be opened gives an empty string.
  std::string FileText() const {
    std::ifstream in(file_, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
  }

  fs::path folder_;
  fs::path file_;
};

TEST_F(RegistryStoreTest, SetThenGetAcrossStoreObjects) {
  win::RegistryStore(file_).SetString("HKEY_CURRENT_USER\\Software\\K", "Name", "value");
  const win::RegistryStore reader(file_);
  EXPECT_EQ(reader.GetString("hkey_current_user\\software\\k", "NAME"), "value");
  EXPECT_EQ(reader.GetString("HKEY_CURRENT_USER\\Software\\K", "other"), std::nullopt);
  EXPECT_EQ(reader.GetString("HKEY_CURRENT_USER\\Software\\Missing", "Name"), std::nullopt);
  // A file that does not exist reads as a registry without values, not as an error.
  EXPECT_EQ(win::RegistryStore(folder_ / "none.reg").GetString("HKEY_CURRENT_USER", ""),
            std::nullopt);
  EXPECT_TRUE(win::RegistryTree::Parse(FileText()).Find("HKEY_CURRENT_USER\\Software\\K"));
}

TEST_F(RegistryStoreTest, AnEditThatChangesNothingLeavesTheFileAlone) {
  win::RegistryStore store(file_);
  store.SetString("HKEY_CURRENT_USER\\K", "a", "1");
  struct stat before{};
  ASSERT_EQ(::stat(file_.c_str(), &before), 0);
  // "A" and "a" name the same value and the text is equal, so this edit changes nothing although
  // its spelling differs.
  store.SetString("HKEY_CURRENT_USER\\K", "A", "1");
  store.Edit([](win::RegistryTree&) {});
  struct stat after{};
  ASSERT_EQ(::stat(file_.c_str(), &after), 0);
  // A new file renamed over the old one would bring another inode, so an equal number shows that
  // the file was not replaced.
  EXPECT_EQ(before.st_ino, after.st_ino);
}

TEST_F(RegistryStoreTest, ADamagedFileIsReportedAndKept) {
  fs::create_directories(file_.parent_path());
  const std::string damaged = "Windows Registry Editor Version 5.00\n\n[HKEY_CURRENT_USER\\K]\n\"a\"=dword:1\n";
  std::ofstream(file_, std::ios::binary) << damaged;
  win::RegistryStore store(file_);
  try {
    store.SetString("HKEY_CURRENT_USER\\K", "b", "2");
    FAIL() << "no error";
  } catch (const std::runtime_error& e) {
    EXPECT_NE(std::string(e.what()).find(file_.string()), std::string::npos) << e.what();
    EXPECT_NE(std::string(e.what()).find("line 4"), std::string::npos) << e.what();
  }
  EXPECT_EQ(FileText(), damaged);
}

TEST_F(RegistryStoreTest, AFailingEditWritesNothingAndLeavesNoTemporaryFile) {
  win::RegistryStore store(file_);
  store.SetString("HKEY_CURRENT_USER\\K", "a", "1");
  const std::string before = FileText();
  EXPECT_THROW(store.SetString("HKEY_CURRENT_USER\\K", "b", "line\nbreak"), std::runtime_error);
  EXPECT_THROW(store.Edit([](win::RegistryTree& t) {
    // The tree is changed before the exception, so this shows that a half-done edit is dropped and
    // does not reach the file.
    t.Key("HKEY_CURRENT_USER\\K").values["c"] = "3";
    throw std::runtime_error("stop");
  }),
               std::runtime_error);
  EXPECT_EQ(FileText(), before);
  for (const auto& entry : fs::directory_iterator(file_.parent_path())) {
    const std::string name = entry.path().filename().string();
    // The lock file may stay beside the registry. Another name here would be a leftover of the
    // failed writes.
    EXPECT_TRUE(name == "registry.reg" || name == "registry.reg.lock") << name;
  }
}

TEST_F(RegistryStoreTest, TwoWritingProcessesLoseNothing) {
  constexpr int kValuesPerWriter = 40;
  pid_t writers[2];
  for (int w = 0; w < 2; ++w) {
    writers[w] = ::fork();
    ASSERT_GE(writers[w], 0);
    // The child has to end in _exit. If it returned, it would go on with the rest of the test and
    // TearDown would delete the folder under the other writer. Its gtest failures would stay in
    // its own memory, so only the exit code reports an error.
    if (writers[w] == 0) {
      int code = 0;
      try {
        win::RegistryStore store(file_);
        for (int i = 0; i < kValuesPerWriter; ++i) {
          // Each SetString rereads and rewrites the shared file. If the two processes were not
          // kept apart, one could write back a tree without the other's latest value, and a count
          // below 40 would show it.
          store.SetString("HKEY_CURRENT_USER\\Software\\Writer" + std::to_string(w), "v" + std::to_string(i),
                          std::to_string(i));
        }
      } catch (...) {
        code = 1;
      }
      ::_exit(code);
    }
  }
  for (pid_t writer : writers) {
    int status = 0;
    ASSERT_EQ(::waitpid(writer, &status, 0), writer);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }
  const win::RegistryTree tree = win::RegistryStore(file_).Read();
  for (int w = 0; w < 2; ++w) {
    const win::RegistryKey* key = tree.Find("HKEY_CURRENT_USER\\Software\\Writer" + std::to_string(w));
    ASSERT_NE(key, nullptr);
    EXPECT_EQ(key->values.size(), static_cast<std::size_t>(kValuesPerWriter));
  }
}

TEST(DefaultRegistryPath, FollowsTheEnvironment) {
  // A null pointer stands for an unset variable. An empty KDL_REGISTRY counts as unset, and a
  // relative XDG_CONFIG_HOME is passed over in favour of .config under HOME.
  const struct {
    const char* registry;
    const char* xdg;
    const char* home;
    const char* expected;
  } cases[] = {
      {"/x/explicit.reg", "/cfg", "/home/u", "/x/explicit.reg"},
      {"", "/cfg", "/home/u", "/cfg/kdltallyra/registry.reg"},
      {nullptr, "/cfg", "/home/u", "/cfg/kdltallyra/registry.reg"},
      {nullptr, "relative", "/home/u", "/home/u/.config/kdltallyra/registry.reg"},
      {nullptr, nullptr, "/home/u", "/home/u/.config/kdltallyra/registry.reg"},
  };
  const auto set = [](const char* name, const char* value) {
    if (value) {
      ::setenv(name, value, 1);
    } else {
      ::unsetenv(name);
    }
  };
  for (const auto& c : cases) {
    set("KDL_REGISTRY", c.registry);
    set("XDG_CONFIG_HOME", c.xdg);
    set("HOME", c.home);
    EXPECT_EQ(win::DefaultRegistryPath(), fs::path(c.expected)) << c.expected;
  }
}

}  // namespace
