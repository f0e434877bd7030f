// Pages handed over while the run goes on are the pages of the whole flow cut at its end.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "flow.h"
#include "layout_runner.h"
#include "memory_tables.h"
#include "reporting/layout_registry.h"
#include "reporting/memory_data_provider.h"
#include "test_layouts.h"

namespace {

using reporting::MemoryDataProvider;
using reporting::MemoryTable;

MemoryTable Items(const std::string& prefix, int count) {
  MemoryTable table{{"Item"}, {}};
  for (int i = 0; i < count; ++i) table.rows.push_back({prefix + std::to_string(i)});
  return table;
}

struct StreamCase {
  const char* name;
  const char* layout;
  std::function<void(MemoryDataProvider&)> data;
};

void PrintTo(const StreamCase& c, std::ostream* os) { *os << c.name; }

// Also notes, for every page, how many handler calls the run had made when it was handed over.
class TakenPages : public reporting::PageSink {
 public:
  void Take(reporting::Page page) override {
    pages.push_back(std::move(page));
    calls_at_take.push_back(reporting_test::TheJournal().calls.size());
  }
  reporting::Pages pages;
  std::vector<std::size_t> calls_at_take;
};

TakenPages RunLayout(const StreamCase& c, bool streamed) {
  reporting::LayoutRegistry registry;
  reporting_test::RegisterTestLayouts(registry);
  MemoryDataProvider data;
  c.data(data);
  const auto report = registry.Create(c.layout);
  TakenPages pages;
  reporting::Paginator paginator(reporting::FrameOf(report->Definition()), pages);
  reporting::LayoutRunner runner(data, paginator);
  if (!streamed) runner.SettleOnlyAtTheEnd();
  runner.RunLayout(*report, 0, 0);
  paginator.Finish();
  return pages;
}

void ExpectSamePages(const reporting::Pages& actual, const reporting::Pages& expected) {
  ASSERT_EQ(actual.size(), expected.size());
  for (std::size_t p = 0; p < actual.size(); ++p) {
    const reporting::Page& a = actual[p];
    const reporting::Page& e = expected[p];
    ASSERT_EQ(a.items.size(), e.items.size()) << "page " << p;
    EXPECT_EQ(a.fonts, e.fonts) << "page " << p;
    for (std::size_t i = 0; i < a.items.size(); ++i) {
      const reporting::PrintedItem& x = a.items[i];
      const reporting::PrintedItem& y = e.items[i];
      EXPECT_EQ(a.Text(x), e.Text(y)) << "page " << p << " item " << i;
      EXPECT_EQ(std::tie(x.left, x.top, x.width, x.height, x.font, x.is_number, x.continues, x.number),
                std::tie(y.left, y.top, y.width, y.height, y.font, y.is_number, y.continues, y.number))
          << "page " << p << " item " << i << " " << a.Text(x);
    }
  }
}

class StreamedPages : public testing::TestWithParam<StreamCase> {};

TEST_P(StreamedPages, AreThePagesOfTheWholeFlow) {
  const TakenPages streamed = RunLayout(GetParam(), true);
  const TakenPages whole = RunLayout(GetParam(), false);
  ASSERT_GT(whole.pages.size(), 1u);
  ExpectSamePages(streamed.pages, whole.pages);
}

// tstRoot: per key a group of leaves (tstMiddle, tstLeaf) above a count (tstCount); the bands of
// a middle row fit a page, so they move to the next page whole.
void Roots(MemoryDataProvider& data, const std::vector<std::pair<std::string, int>>& keys) {
  MemoryTable roots{{"Key"}, {}};
  for (const auto& [key, leaves] : keys) {
    roots.rows.push_back({key});
    data.AddTable("select Item from Leaves where Key=" + key, Items(key, leaves));
    data.AddTable("select count for " + key, MemoryTable{{"ItemCount"}, {{std::int64_t{leaves}}}});
  }
  data.AddTable("select Key from Roots", roots);
  data.AddTable("select Name from Middles", MemoryTable{{"Name"}, {{"m1"}, {"m2"}}});
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, StreamedPages,
    testing::Values(
        StreamCase{"ManyBandsOnSeveralPages", "tstLines",
                   [](MemoryDataProvider& data) { data.AddTable("select Line from Lines", reporting_test::Lines(500)); }},
        // The label beside the child prints after all of the child's pages, on the first one.
        StreamCase{"ALabelBesideAChildOfSeveralPages", "tstGrowth",
                   [](MemoryDataProvider& data) {
                     data.AddTable("select One", MemoryTable{{"One"}, {{std::int64_t{1}}, {std::int64_t{2}}}});
                     data.AddTable("select Line from Lines", reporting_test::Lines(120));
                   }},
        StreamCase{"NestedGroupsThatFitAPage", "tstRoot",
                   [](MemoryDataProvider& data) { Roots(data, {{"A", 30}, {"B", 7}, {"C", 41}, {"D", 1}, {"E", 25}}); }},
        StreamCase{"AGroupTallerThanAPage", "tstRoot",
                   [](MemoryDataProvider& data) { Roots(data, {{"A", 3}, {"B", 140}, {"C", 2}}); }}),
    [](const testing::TestParamInfo<StreamCase>& info) { return std::string(info.param.name); });

TEST(StreamedPagesOfALongReport, AreHandedOverBeforeTheRunEnds) {
  const TakenPages streamed = RunLayout(
      {"", "tstRoot", [](MemoryDataProvider& data) { Roots(data, {{"A", 100}, {"B", 100}, {"C", 100}}); }}, true);
  ASSERT_GT(streamed.pages.size(), 3u);
  const std::size_t all_calls = reporting_test::TheJournal().calls.size();
  EXPECT_LT(streamed.calls_at_take.front(), all_calls / 2);
  EXPECT_LT(streamed.calls_at_take[streamed.pages.size() - 2], all_calls);
}

// A sink that fails, as an export does on a full disk: the run stops with its error.
class FailingSink : public reporting::PageSink {
 public:
  void Take(reporting::Page) override {
    if (++taken == 2) throw std::runtime_error("disk full");
  }
  int taken = 0;
};

TEST(StreamedPagesOfALongReport, AFailingSinkStopsTheRunWithItsError) {
  reporting::LayoutRegistry registry;
  reporting_test::RegisterTestLayouts(registry);
  MemoryDataProvider data;
  std::vector<std::pair<std::string, int>> keys;
  for (int k = 0; k < 30; ++k) keys.emplace_back("K" + std::to_string(k), 1000);
  Roots(data, keys);
  const auto report = registry.Create("tstRoot");
  FailingSink sink;
  EXPECT_THROW(
      {
        try {
          report->Run(data, sink);
        } catch (const std::runtime_error& error) {
          EXPECT_STREQ(error.what(), "disk full");
          throw;
        }
      },
      std::runtime_error);
  EXPECT_EQ(sink.taken, 2);
  // It stopped well before the end: the last key's rows never ran.
  const std::vector<std::string>& calls = reporting_test::TheJournal().calls;
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "root.detail K29"), 0);
}

}  // namespace
