/*
 * Checks how win::ResourceModule hands out strings and how it loads language files. Module()
 * builds a module straight from a map, so the LoadString tests need no file; the loading tests
 * write bytes into the temporary folder and go through ResourceModule::Load. A failed load gives
 * an empty result and leaves its reason in LastLoadError(), which the tests read before they load
 * again. The last test feeds the loader randomly damaged files.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "temp_folder_test_base.h"
#include "win/resource_module.h"

namespace {

namespace fs = std::filesystem;

win::ResourceModule Module(std::map<std::int32_t, std::string> texts) {
  win::LanguageFile file;
  file.code_page = 1252;
  file.texts = std::move(texts);
  return win::ResourceModule(std::move(file));
}

class ResourceModuleTest : public win_test::TempFolderTest {};

struct LoadStringCase {
  std::size_t text_size;
  int buffer_size;
  int expected;  // bytes copied
};

class LoadStringLimit : public testing::TestWithParam<LoadStringCase> {};

TEST_P(LoadStringLimit, CopiesAtMostSizeMinusOneBytesAndAZero) {
  const LoadStringCase& c = GetParam();
  std::string text;
  // Cycling letters make neighbouring bytes differ, so a copy that starts at the wrong place does
  // not compare equal.
  for (std::size_t i = 0; i < c.text_size; ++i) text += static_cast<char>('a' + i % 26);
  const win::ResourceModule module = Module({{5801, text}});
  // One byte more than LoadString is told about, as a guard. With a text of 250 and a size of 100,
  // bytes 0 to 98 hold text, the zero is at 99 and the '#' at 100 must survive.
  std::vector<char> buffer(static_cast<std::size_t>(c.buffer_size) + 1, '#');
  EXPECT_EQ(module.LoadString(5801, buffer.data(), c.buffer_size), c.expected);
  EXPECT_EQ(std::string(buffer.data(), static_cast<std::size_t>(c.expected)), text.substr(0, c.expected));
  EXPECT_EQ(buffer[static_cast<std::size_t>(c.expected)], '\0');
  EXPECT_EQ(buffer[static_cast<std::size_t>(c.buffer_size)], '#') << "wrote past the buffer";
}

// The sizes sit on both sides of the limit: in a buffer of 100, texts of 98 and 99 bytes fit whole
// and one of 250 is cut to 99. A buffer of 1 has room for the zero alone.
INSTANTIATE_TEST_SUITE_P(Sizes, LoadStringLimit,
                         testing::Values(LoadStringCase{5, 100, 5}, LoadStringCase{98, 100, 98},
                                         LoadStringCase{99, 100, 99}, LoadStringCase{250, 100, 99},
                                         LoadStringCase{250, 201, 200}, LoadStringCase{250, 302, 250},
                                         LoadStringCase{3, 1, 0}, LoadStringCase{0, 10, 0}),
                         [](const auto& info) {
                           // Test names must be unique within the suite, so both sizes go in
                           // (Text250Buffer100); a repeated pair of sizes would clash.
                           return "Text" + std::to_string(info.param.text_size) + "Buffer" +
                                  std::to_string(info.param.buffer_size);
                         });

TEST_F(ResourceModuleTest, MissingStringGivesZeroAndAnEmptyBuffer) {
  const auto module = Module({{5801, "Project Setup"}});
  // Filled beforehand, so that the zero found at buffer[0] can only come from LoadString.
  char buffer[8] = "xxxxxxx";
  EXPECT_EQ(module.LoadString(5802, buffer, sizeof buffer), 0);
  EXPECT_EQ(buffer[0], '\0');
  EXPECT_EQ(module.LoadString(-5801, buffer, sizeof buffer), 0);
  EXPECT_EQ(module.LoadString(5801, buffer, 0), 0);
  // Calls are counted whether or not they deliver text: an unknown id, a negative id and a buffer
  // size of 0 make three.
  EXPECT_EQ(module.load_count(), 3u);
}

TEST_F(ResourceModuleTest, LoadsAValidFile) {
  const fs::path path =
      Write("Kdl4Win1036.lng", "Kdl4Win language resource file 1\ncodepage 1252\n5822 Langue source\nend 1\n");
  const auto module = win::ResourceModule::Load(path);
  ASSERT_TRUE(module) << win::LastLoadError();
  EXPECT_EQ(win::LastLoadError(), "");
  EXPECT_EQ(module->code_page(), 1252u);
  EXPECT_EQ(module->path(), path);
  char buffer[100];
  EXPECT_EQ(module->LoadString(5822, buffer, sizeof buffer), 13);
  EXPECT_STREQ(buffer, "Langue source");
}

TEST_F(ResourceModuleTest, FailedLoadsSayWhy) {
  EXPECT_FALSE(win::ResourceModule::Load(dir_ / "Kdl4Win1041.lng"));
  EXPECT_NE(win::LastLoadError().find("no such file"), std::string::npos) << win::LastLoadError();

  EXPECT_FALSE(win::ResourceModule::Load(dir_));  // a folder is no module
  EXPECT_NE(win::LastLoadError().find("not a regular file"), std::string::npos) << win::LastLoadError();

  EXPECT_FALSE(win::ResourceModule::Load(Write("damaged.lng", "MZ\x90\n")));
  EXPECT_NE(win::LastLoadError().find("signature"), std::string::npos) << win::LastLoadError();
  EXPECT_NE(win::LastLoadError().find("damaged.lng"), std::string::npos) << win::LastLoadError();
}

// Random damage never crashes the loader, and whatever it accepts is a well-formed module.
TEST_F(ResourceModuleTest, RandomlyDamagedFilesAreRefusedOrWellFormed) {
  win::LanguageFile file;
  file.code_page = 932;
  file.texts = {{5801, "\x83\x76\x83\x8D\x83\x57\x83\x46\x83\x4E\x83\x67\x90\xDD\x92\xE8"},
                {5863, " / "},
                {6301, "%1% \x82\xCC\x8D\x58\x90\x56"},
                {5936, "\x95\xB6\x8E\x9A"}};
  const std::string good = win::SerializeLanguageFile(file);
  // The fixed seed gives the same damage on every run, so a failure can be repeated.
  std::mt19937 random(20240601);
  int refused = 0;
  for (int round = 0; round < 2000; ++round) {
    std::string bytes = good;
    const int edits = 1 + static_cast<int>(random() % 4);
    for (int e = 0; e < edits; ++e) {
      const std::size_t at = random() % bytes.size();
      switch (random() % 4) {
        // The new byte can equal the old one, so a round may leave the file intact; being accepted
        // is therefore no failure in itself.
        case 0: bytes[at] = static_cast<char>(random() % 256); break;
        case 1: bytes.erase(at, 1 + random() % 8); break;
        case 2: bytes.insert(at, 1, static_cast<char>(random() % 256)); break;
        case 3: bytes.resize(at); break;
      }
      // Erasing or cutting at position 0 can leave nothing, and the next edit would then compute a
      // remainder by zero. This leaves the loop over the edits, and the empty file is still
      // loaded.
      if (bytes.empty()) break;
    }
    const auto module = win::ResourceModule::Load(Write("fuzz.lng", bytes));
    if (!module) {
      ++refused;
      EXPECT_FALSE(win::LastLoadError().empty());
      continue;
    }
    // Accepted: every line was a text (nothing skipped) and the module writes back unchanged.
    const win::LanguageFile parsed = win::ParseLanguageFile(bytes);
    // The 3 stands for the signature, codepage and end lines; the four texts above, undamaged,
    // make 7 line ends.
    EXPECT_EQ(static_cast<std::size_t>(std::count(bytes.begin(), bytes.end(), '\n')), parsed.texts.size() + 3);
    EXPECT_EQ(win::ParseLanguageFile(win::SerializeLanguageFile(parsed)).texts, parsed.texts);
  }
  // Guards the test itself: if fewer than about half of the 2000 rounds were refused, the damage
  // would be too mild to prove much.
  EXPECT_GT(refused, 1000);
}

}  // namespace
