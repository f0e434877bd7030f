/*
 * Checks the built-in English strings against the English catalogue source. One table of ranges
 * ties catalogue numbers to English ids in steps of ten, and two tests expand it, one to get the
 * exact list of ids and the other to compare texts. The ids from 18000 up lie outside those ranges
 * and are checked on their own.
 */
#include <gtest/gtest.h>

#include "catalogue.h"
#include "resources/english_strings.h"
#include "string_source.h"

namespace localise_test {
namespace {

struct MirroredBlock {
  std::int32_t first_catalogue_number;
  std::int32_t last_catalogue_number;
  std::int32_t first_english_number;
};

// Catalogue number 5822 falls in the second block and gives 12000 + 10 * (5822 - 5821) = 12010.
constexpr MirroredBlock kMirroredBlocks[] = {{5801, 5820, 10000}, {5821, 5857, 12000}, {5858, 5867, 14000}, {5868, 5936, 16000}};

TEST(EnglishStringTable, NumbersRunFrom10000To18480InStepsOfTen) {
  std::vector<std::int32_t> ids;
  for (const auto& entry : resources::EnglishStringTable()) ids.push_back(entry.id);
  std::vector<std::int32_t> expected;
  for (const MirroredBlock& block : kMirroredBlocks)
    for (std::int32_t n = block.first_catalogue_number; n <= block.last_catalogue_number; ++n)
      expected.push_back(block.first_english_number + 10 * (n - block.first_catalogue_number));
  for (std::int32_t id = 18000; id <= 18480; id += 10) expected.push_back(id);
  // Comparing vectors checks the order too, so a table that is unsorted or repeats an id fails.
  EXPECT_EQ(ids, expected);
}

TEST(EnglishStringTable, MirrorsTheEnglishCatalogue) {
  const auto catalogue = lngc::ReadStringSource(LanguageSource(1033).string());
  for (const MirroredBlock& block : kMirroredBlocks) {
    for (std::int32_t n = block.first_catalogue_number; n <= block.last_catalogue_number; ++n) {
      const std::int32_t id = block.first_english_number + 10 * (n - block.first_catalogue_number);
      EXPECT_EQ(resources::FindEnglishString(id), catalogue.at(n)) << "catalogue " << n << " at " << id;
    }
  }
}

TEST(EnglishStringTable, HoldsTheEvaluationReportCaptions) {
  EXPECT_EQ(resources::FindEnglishString(18000), "Evaluation Report for Project ");
  for (std::int32_t id = 18000; id <= 18480; id += 10) EXPECT_NE(resources::FindEnglishString(id), "") << id;
}

TEST(EnglishStringTable, LooksUpOnlyItsOwnNumbers) {
  EXPECT_EQ(resources::FindEnglishString(10000), "Project Setup");
  EXPECT_EQ(resources::FindEnglishString(16680), "Chars");
  // 10200 is one step past the first block, whose last id is 10000 + 10 * 19 = 10190.
  for (std::int32_t id : {5801, 10005, 10200, 18490, 0, -1}) EXPECT_FALSE(resources::FindEnglishString(id)) << id;
}

}  // namespace
}  // namespace localise_test
