#include <algorithm>
#include <numeric>
#include <optional>

#include "flow.h"
#include "reporting/errors.h"

namespace reporting {
namespace {

// A stretch of the flow that no page break may cut: printed lines that overlap vertically.
struct Row {
  std::int64_t top;
  std::int64_t bottom;
  std::uint32_t first;  // into the items sorted by y
  std::uint32_t last;   // one past
};

std::int64_t Bottom(const FlowItem& item) { return item.y + std::max(0, item.height); }

// The items' indexes by y, print order among equals; empty when print order is already that.
std::vector<std::uint32_t> ItemsByY(const FlowItems& items) {
  std::vector<std::uint32_t> order;
  bool sorted = true;
  for (std::size_t i = 1; i < items.size() && sorted; ++i) sorted = items[i - 1].y <= items[i].y;
  if (sorted) return order;
  order.resize(items.size());
  std::iota(order.begin(), order.end(), 0u);
  std::stable_sort(order.begin(), order.end(),
                   [&](std::uint32_t a, std::uint32_t b) { return items[a].y < items[b].y; });
  return order;
}

// Where each page starts in the flow; sorts the flow's bands.
std::vector<std::int64_t> PageStarts(Flow& flow, std::int64_t body) {
  const std::vector<std::uint32_t> order = ItemsByY(flow.items);
  const auto by_y = [&](std::uint32_t i) -> const FlowItem& {
    return flow.items[order.empty() ? i : order[i]];
  };

  // Bands by their top, the enclosing one first.
  std::vector<FlowBand>& bands = flow.bands;
  std::sort(bands.begin(), bands.end(), [](const FlowBand& a, const FlowBand& b) {
    return a.top != b.top ? a.top < b.top : a.bottom > b.bottom;
  });

  std::vector<std::int64_t> starts{0};
  auto fits = [&](std::int64_t bottom) { return bottom - starts.back() <= body; };
  auto break_at = [&](std::int64_t y) {
    if (y > starts.back()) starts.push_back(y);
  };
  std::size_t band = 0;
  const auto place = [&](const Row& row) {
    // A band that starts before this row ends and does not fit in the rest of the page, but
    // would fit on a page of its own, starts a new page (with this row, if the row reaches
    // into the band from above).
    for (; band < bands.size() && bands[band].top < row.bottom; ++band) {
      const FlowBand& b = bands[band];
      if (b.top < starts.back() || fits(b.bottom) || b.bottom - b.top > body) continue;
      break_at(std::min(b.top, row.top));
    }
    if (fits(row.bottom)) return;
    break_at(row.top);
    if (fits(row.bottom)) return;
    // Taller than a page: break between its lines.
    for (std::uint32_t i = row.first; i < row.last; ++i) {
      const FlowItem& item = by_y(i);
      if (!fits(Bottom(item))) break_at(item.y);
    }
  };

  // Each row is placed as soon as it is complete: a long report has millions of them.
  std::optional<Row> row;
  for (std::uint32_t i = 0; i < flow.items.size(); ++i) {
    const FlowItem& item = by_y(i);
    if (row && item.y < row->bottom) {
      row->bottom = std::max(row->bottom, Bottom(item));
      row->last = i + 1;
    } else {
      if (row) place(*row);
      row = Row{item.y, Bottom(item), i, i + 1};
    }
  }
  if (row) place(*row);
  return starts;
}

}  // namespace

std::uint16_t Flow::FontIndex(const Font& font) {
  for (std::size_t i = fonts.size(); i-- > 0;)
    if (fonts[i] == font) return static_cast<std::uint16_t>(i);
  if (fonts.size() > UINT16_MAX) throw ReportError("a report with too many distinct fonts");
  fonts.push_back(font);
  return static_cast<std::uint16_t>(fonts.size() - 1);
}

Pages Paginate(Flow& flow, const PageFrame& frame) {
  const std::int64_t body = std::max<std::int64_t>(
      1, kPageHeightTwips - frame.margin_top - frame.margin_bottom - frame.page_header - frame.page_footer);
  const std::vector<std::int64_t> starts = PageStarts(flow, body);
  std::vector<FlowBand>().swap(flow.bands);
  // Items come mostly in order of y: the previous item's page is tried first.
  std::size_t last_page = 0;
  auto page_of = [&](const FlowItem& item) {
    const bool on_last_page =
        starts[last_page] <= item.y && (last_page + 1 == starts.size() || item.y < starts[last_page + 1]);
    if (!on_last_page)
      last_page = static_cast<std::size_t>(std::upper_bound(starts.begin(), starts.end(), item.y) - starts.begin() - 1);
    return last_page;
  };

  Pages pages(starts.size());
  std::vector<std::size_t> counts(starts.size());
  std::vector<std::size_t> text_sizes(starts.size());
  for (std::size_t i = 0; i < flow.items.size(); ++i) {
    const std::size_t p = page_of(flow.items[i]);
    ++counts[p];
    text_sizes[p] += flow.items[i].text_size;
  }
  for (Page& page : pages) {
    page.margin_left = frame.margin_left;
    page.margin_top = frame.margin_top;
    page.margin_right = frame.margin_right;
    page.margin_bottom = frame.margin_bottom;
  }
  const std::int64_t body_top = frame.margin_top + frame.page_header;
  // The flow's font indexes as the current page numbers them (kNone: not on the page yet).
  constexpr std::uint16_t kNone = UINT16_MAX;
  std::vector<std::uint16_t> page_font(flow.fonts.size(), kNone);
  std::size_t current = 0;
  flow.items.Consume([&](const FlowItem& item, std::string_view text) {
    const std::size_t p = page_of(item);
    Page& page = pages[p];
    // Reserved when first reached, so that pages grow while the flow shrinks.
    if (page.items.empty()) {
      page.items.reserve(counts[p]);
      page.texts.reserve(text_sizes[p]);
    }
    if (p != current) {
      std::fill(page_font.begin(), page_font.end(), kNone);
      current = p;
    }
    std::uint16_t& font = page_font[item.font];
    if (font == kNone) font = page.FontIndex(flow.fonts[item.font]);
    PrintedItem printed;
    printed.left = frame.margin_left + item.left;
    printed.top = static_cast<std::int32_t>(body_top + item.y - starts[p]);
    printed.width = item.width;
    printed.height = item.height;
    printed.font = font;
    printed.is_number = item.is_number;
    // A control's lines that a page break parts start afresh on the new page.
    printed.continues = item.continues && !page.items.empty();
    printed.number = item.number;
    page.Add(printed, text);
  });
  return pages;
}

}  // namespace reporting
