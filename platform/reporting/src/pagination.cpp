#include <algorithm>
#include <numeric>

#include "flow.h"

namespace reporting {
namespace {

// A stretch of the flow that no page break may cut: printed lines that overlap vertically.
struct Row {
  std::int64_t top;
  std::int64_t bottom;
  std::size_t first;  // into the items sorted by y
  std::size_t last;   // one past
};

std::int64_t Bottom(const FlowItem& item) { return item.y + std::max(0, item.item.height); }

}  // namespace

Pages Paginate(Flow& flow, const PageFrame& frame) {
  const std::int64_t body =
      std::max<std::int64_t>(1, kPageHeightTwips - frame.margin_top - frame.margin_bottom -
                                                  frame.page_header - frame.page_footer);

  std::vector<std::size_t> order(flow.items.size());
  std::iota(order.begin(), order.end(), 0);
  std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
    return flow.items[a].y < flow.items[b].y;
  });

  std::vector<Row> rows;
  for (std::size_t i = 0; i < order.size(); ++i) {
    const FlowItem& item = flow.items[order[i]];
    if (!rows.empty() && item.y < rows.back().bottom) {
      rows.back().bottom = std::max(rows.back().bottom, Bottom(item));
      rows.back().last = i + 1;
    } else {
      rows.push_back({item.y, Bottom(item), i, i + 1});
    }
  }

  // Bands by their top, the enclosing one first.
  std::sort(flow.bands.begin(), flow.bands.end(), [](const FlowBand& a, const FlowBand& b) {
    return a.top != b.top ? a.top < b.top : a.bottom > b.bottom;
  });

  std::vector<std::int64_t> page_starts{0};
  auto fits = [&](std::int64_t bottom) { return bottom - page_starts.back() <= body; };
  auto break_at = [&](std::int64_t y) {
    if (y > page_starts.back()) page_starts.push_back(y);
  };

  std::size_t band = 0;
  for (const Row& row : rows) {
    // A band that starts before this row ends and does not fit in the rest of the page, but
    // would fit on a page of its own, starts a new page (with this row, if the row reaches
    // into the band from above).
    for (; band < flow.bands.size() && flow.bands[band].top < row.bottom; ++band) {
      const FlowBand& b = flow.bands[band];
      if (b.top < page_starts.back() || fits(b.bottom) || b.bottom - b.top > body) continue;
      break_at(std::min(b.top, row.top));
    }
    if (fits(row.bottom)) continue;
    break_at(row.top);
    if (fits(row.bottom)) continue;
    // Taller than a page: break between its lines.
    for (std::size_t i = row.first; i < row.last; ++i) {
      const FlowItem& item = flow.items[order[i]];
      if (!fits(Bottom(item))) break_at(item.y);
    }
  }

  Pages pages(page_starts.size());
  for (Page& page : pages) {
    page.margin_left = frame.margin_left;
    page.margin_top = frame.margin_top;
    page.margin_right = frame.margin_right;
    page.margin_bottom = frame.margin_bottom;
  }
  const std::int64_t body_top = frame.margin_top + frame.page_header;
  for (FlowItem& item : flow.items) {
    const std::size_t page =
        std::upper_bound(page_starts.begin(), page_starts.end(), item.y) - page_starts.begin() - 1;
    item.item.left += frame.margin_left;
    item.item.top = static_cast<std::int32_t>(body_top + item.y - page_starts[page]);
    pages[page].items.push_back(std::move(item.item));
  }
  flow.items.clear();
  return pages;
}

}  // namespace reporting
