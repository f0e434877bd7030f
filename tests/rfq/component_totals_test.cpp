// The component totals of a component-level request are the sums of the component blocks
// printed below them: the report language and the selected components only, never the other
// languages, the source language or the unselected components of the project.
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>

#include "file_bytes.h"
#include "report_text.h"
#include "scratch_folder.h"

namespace rfq_test {
namespace {

struct TotalsCase {
  const char* name;
  const char* database;
  test_support::HostRequest request;
};

void PrintTo(const TotalsCase& c, std::ostream* out) { *out << c.name; }

std::string ReportText(const TotalsCase& c) {
  test_support::ScratchFolder folder;
  return test_support::ReadFileBytes(
      test_support::MakeReport(c.request, FixtureDatabase(c.database), folder.path()).txt);
}

class ComponentTotalsTest : public ::testing::TestWithParam<TotalsCase> {};

TEST_P(ComponentTotalsTest, AreTheSumsOfTheBlocksBelowThem) {
  const std::string text = ReportText(GetParam());
  const WordLines totals = BlockBelow(text, "Component Totals");
  const Sums blocks = SumBelow(text, "Component Details");
  ASSERT_GT(blocks.figures, 0) << text;
  ASSERT_EQ(totals.size(), blocks.by_caption.size()) << text;
  for (const auto& [caption, sum] : blocks.by_caption) {
    const auto total = totals.find(caption);
    ASSERT_NE(total, totals.end()) << caption;
    ASSERT_TRUE(total->second.has_value()) << caption;
    EXPECT_NEAR(*total->second, sum, 1e-9 * std::abs(sum)) << caption << "\n" << text;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Selections, ComponentTotalsTest,
    ::testing::Values(
        // With blocks without figures (UI, LEG), a Null band (DOC) and IDs that print no block.
        TotalsCase{"several", "rfq", Rfq(3, {"DOC", "O'B", "UI", "TRN", "GONE", "LEG", "NAV"}, "1031")},
        TotalsCase{"two", "rfq", Rfq(3, {"NAV", "O'B"}, "1031")},
        TotalsCase{"duplicate_ids", "rfq", Rfq(3, {"O'B", "NAV", "O'B"}, "1031")},
        TotalsCase{"language_without_record", "rfq", Rfq(3, {"NAV", "UI"}, "1036")},
        TotalsCase{"character_count_source", "cjk", Rfq(3, {"MAN", "QRG"}, "1033")}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ComponentTotalsWithoutFigures, ShowTheMessageAsTheBlocksBelowThemDo) {
  const std::string text = ReportText({"none", "rfq", Rfq(3, {"UI", "LEG"}, "1031")});
  EXPECT_TRUE(BlockBelow(text, "Component Totals").empty()) << text;
  EXPECT_EQ(SumBelow(text, "Component Details").figures, 0) << text;
  EXPECT_NE(text.find("Component Totals\n     No analysis data available"), std::string::npos) << text;
}

}  // namespace
}  // namespace rfq_test
