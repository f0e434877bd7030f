// The string table keeps its texts in a spool beside the workbook and only their places and
// hashes in memory, with a few texts seen often: every text must still be found again, however
// long ago it was added, and no two texts may share an index.
#include "shared_strings.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

using reporting::detail::SharedStrings;

std::string Workbook() { return (std::filesystem::temp_directory_path() / "strings.xls").string(); }

// Texts of the forms a report holds, many more than are kept in memory: names in several
// languages, texts that differ only past the part kept in memory, and long ones.
std::vector<std::string> Texts() {
  std::vector<std::string> texts = {"", "Carrexed", "Русский", "中文(简体)", "a\nb", std::string(300, 'x')};
  const std::string shared_start(150, 'p');
  for (int i = 0; i < 30000; ++i) {
    texts.push_back("Deutsch Component " + std::to_string(i / 30) + " file_" + std::to_string(i % 30) + ".xml");
    if (i % 100 == 0) texts.push_back(shared_start + std::to_string(i));
  }
  return texts;
}

TEST(SharedStrings, EveryTextIsFoundAgainUnderItsOwnIndex) {
  const std::vector<std::string> texts = Texts();
  SharedStrings strings(Workbook());
  std::vector<std::uint32_t> first;
  for (const std::string& text : texts) first.push_back(strings.Add(text));
  for (std::size_t i = 0; i < texts.size(); ++i) ASSERT_EQ(first[i], i) << texts[i];

  // Again, from the last to the first and each text twice, so that texts long out of memory are
  // read back and those kept are met again.
  for (std::size_t i = texts.size(); i-- > 0;) {
    ASSERT_EQ(strings.Add(texts[i]), first[i]) << texts[i];
    ASSERT_EQ(strings.Add(texts[i]), first[i]) << texts[i];
  }
  EXPECT_EQ(strings.Size(), texts.size());
  EXPECT_EQ(strings.References(), 3 * texts.size());

  strings.Close();
  EXPECT_EQ(strings.IndexOf(texts[7]), 7u);
  EXPECT_EQ(strings.IndexOf(texts.back()), texts.size() - 1);
  EXPECT_THROW(strings.IndexOf("never added"), std::logic_error);
  strings.KeepTextPlaces();
  for (const std::size_t i : {std::size_t{0}, std::size_t{2}, std::size_t{5}, texts.size() / 2, texts.size() - 1}) {
    EXPECT_EQ(strings.Text(static_cast<std::uint32_t>(i)), texts[i]);
  }
}

TEST(SharedStrings, ATooLongTextIsCutOnceAndFoundByItsWholeText) {
  SharedStrings strings(Workbook());
  const std::string long_text(40000, 'L');
  EXPECT_EQ(strings.Add(long_text), 0u);
  EXPECT_EQ(strings.Add(std::string(40001, 'L')), 0u);  // the same once cut
  EXPECT_EQ(strings.Add("short"), 1u);
  EXPECT_EQ(strings.Add(long_text), 0u);
  strings.Close();
  strings.KeepTextPlaces();
  const std::string cut = strings.Text(0);
  EXPECT_EQ(cut.size(), 32766u + 3u);  // the mark takes three bytes
  EXPECT_EQ(cut.substr(cut.size() - 3), "\u2026");
}

}  // namespace
