// Where pagination cuts at the very edge of the page body: what ends exactly at its bottom stays,
// one twip more goes to the next page.
#include <gtest/gtest.h>

#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "flow.h"

namespace {

using reporting::Flow;
using reporting::FlowBand;
using reporting::PageFrame;

// Margins of 1440 and a page header and footer of 360: a body of 15840 - 2880 - 720 twips.
constexpr std::int64_t kBody = 12240;
constexpr PageFrame kFrame{1440, 1440, 1440, 1440, 360, 360};
constexpr std::int32_t kBodyTop = 1440 + 360;

struct Line {
  std::int64_t top;
  std::int32_t height;
};

struct FitCase {
  const char* name;
  std::vector<Line> lines;       // printed as "L0", "L1", ...
  std::vector<FlowBand> bands;   // what no break may cut, where it fits a page
  std::vector<std::size_t> pages;  // the page of each line
};

void PrintTo(const FitCase& c, std::ostream* os) { *os << c.name; }

class PageFit : public testing::TestWithParam<FitCase> {};

TEST_P(PageFit, PutsEachLineOnItsPage) {
  const FitCase& c = GetParam();
  Flow flow;
  const std::uint16_t font = flow.FontIndex(reporting::Font{});
  for (std::size_t i = 0; i < c.lines.size(); ++i) {
    reporting::FlowItem& item = flow.items.Add("L" + std::to_string(i));
    item.y = c.lines[i].top;
    item.height = c.lines[i].height;
    item.width = 1000;
    item.font = font;
  }
  flow.bands = c.bands;

  const reporting::Pages pages = reporting::Paginate(flow, kFrame);
  std::map<std::string, std::size_t> page_of;
  for (std::size_t p = 0; p < pages.size(); ++p) {
    for (const reporting::PrintedItem& item : pages[p].items) page_of[std::string(pages[p].Text(item))] = p;
  }
  std::vector<std::size_t> actual;
  for (std::size_t i = 0; i < c.lines.size(); ++i) actual.push_back(page_of.at("L" + std::to_string(i)));
  EXPECT_EQ(actual, c.pages);
  ASSERT_EQ(pages.size(), c.pages.back() + 1);
  // Each page after the first begins at the body's top with its first line.
  for (std::size_t p = 1; p < pages.size(); ++p) {
    ASSERT_FALSE(pages[p].items.empty());
    EXPECT_EQ(pages[p].items.front().top, kBodyTop) << "page " << p;
  }
}

constexpr std::int64_t kHalf = kBody / 2;

INSTANTIATE_TEST_SUITE_P(
    Edges, PageFit,
    testing::Values(
        FitCase{"LinesThatEndAtTheBottomStay", {{0, kHalf}, {kHalf, kHalf}}, {}, {0, 0}},
        FitCase{"TheNextLineStartsTheNextPage", {{0, kHalf}, {kHalf, kHalf}, {kBody, 283}}, {}, {0, 0, 1}},
        FitCase{"ALineOneTwipTooTallMoves", {{0, kHalf}, {kHalf, kHalf + 1}}, {}, {0, 1}},
        FitCase{"ABandThatExactlyFillsTheRestStays",
                {{0, 283}, {283, 283}, {kBody - 283, 283}},
                {{0, 283}, {283, kBody}},
                {0, 0, 0}},
        FitCase{"ABandOneTwipOverTheRestMoves",
                {{0, 283}, {283, 283}, {kBody - 282, 283}},
                {{0, 283}, {283, kBody + 1}},
                {0, 1, 1}},
        FitCase{"ABandExactlyAPageTallMovesWhole",
                {{0, 283}, {283, 283}, {kBody, 283}},
                {{0, 283}, {283, 283 + kBody}},
                {0, 1, 1}},
        FitCase{"ABandOneTwipTallerThanAPageSplits",
                {{0, 283}, {283, 283}, {kBody + 1, 283}},
                {{0, 283}, {283, 284 + kBody}},
                {0, 0, 1}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
