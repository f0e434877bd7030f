#include <algorithm>
#include <limits>
#include <stdexcept>

#include "flow.h"
#include "reporting/errors.h"

namespace reporting {
namespace {

std::int64_t Bottom(const FlowItem& item) { return item.y + std::max(0, item.height); }

constexpr std::int64_t kNothingPending = std::numeric_limits<std::int64_t>::max();

}  // namespace

std::uint16_t FontIndexIn(std::vector<Font>& fonts, const Font& font) {
  for (std::size_t i = fonts.size(); i-- > 0;)
    if (fonts[i] == font) return static_cast<std::uint16_t>(i);
  if (fonts.size() > UINT16_MAX) throw ReportError("a report with too many distinct fonts");
  fonts.push_back(font);
  return static_cast<std::uint16_t>(fonts.size() - 1);
}

std::uint16_t Flow::FontIndex(const Font& font) { return FontIndexIn(fonts, font); }

PageFrame FrameOf(const LayoutDefinition& layout) {
  PageFrame frame;
  frame.margin_left = layout.margin_left;
  frame.margin_top = layout.margin_top;
  frame.margin_right = layout.margin_right;
  frame.margin_bottom = layout.margin_bottom;
  if (const SectionDefinition* header = layout.FindSection(SectionType::PageHeader))
    frame.page_header = std::max(0, header->height);
  if (const SectionDefinition* footer = layout.FindSection(SectionType::PageFooter))
    frame.page_footer = std::max(0, footer->height);
  return frame;
}

Paginator::Paginator(const PageFrame& frame, PageSink& sink)
    : frame_(frame),
      sink_(sink),
      body_(std::max<std::int64_t>(1, kPageHeightTwips - frame.margin_top - frame.margin_bottom -
                                          frame.page_header - frame.page_footer)),
      needed_(kNothingPending) {}

std::uint16_t Paginator::FontIndex(const Font& font) { return FontIndexIn(fonts_, font); }

FlowItem& Paginator::Add(std::string_view text) {
  if (texts_.size() + text.size() > UINT32_MAX) Compact();
  if (texts_.size() + text.size() > UINT32_MAX) throw ReportError("a report with too much text above one line");
  Pending& pending = pending_.emplace_back();
  pending.sequence = next_sequence_++;
  pending.placed = false;
  pending.item.text_start = static_cast<std::uint32_t>(texts_.size());
  pending.item.text_size = static_cast<std::uint32_t>(text.size());
  texts_ += text;
  return pending.item;
}

void Paginator::AddBand(const FlowBand& band) {
  if (band.top < visited_bottom_) {
    // Rows below its top are placed already; only a band taller than a page may come this late,
    // and such a band never moves a break.
    if (band.bottom - band.top > body_) return;
    throw std::logic_error("a band completed after the rows within it were placed");
  }
  bands_.push(band);
}

// A line added since the last look may begin the first row, or come out of order; its y and
// height are set by now.
void Paginator::LookAtNewLines() {
  for (; seen_ < pending_.size(); ++seen_) {
    const FlowItem& item = pending_[seen_].item;
    needed_ = std::min(needed_, Bottom(item));
    in_order_ = in_order_ && (seen_ == front_ || pending_[seen_ - 1].item.y <= item.y);
  }
}

void Paginator::Advance(std::int64_t settled) {
  LookAtNewLines();
  if (settled < needed_) return;
  Place(settled, false);
}

void Paginator::Finish() {
  LookAtNewLines();
  Place(kNothingPending, true);
  HandOver(starts_.size());
}

void Paginator::BreakAt(std::int64_t y) {
  if (y > starts_.back()) starts_.push_back(y);
}

// A band that starts before this row ends and does not fit in the rest of the page, but would fit
// on a page of its own, starts a new page (with this row, if the row reaches into the band from
// above).
void Paginator::PlaceRow(const Row& row, const Order& order) {
  visited_bottom_ = std::max(visited_bottom_, row.bottom);
  for (; !bands_.empty() && bands_.top().top < row.bottom; bands_.pop()) {
    const FlowBand& b = bands_.top();
    if (b.top < starts_.back() || Fits(b.bottom) || b.bottom - b.top > body_) continue;
    BreakAt(std::min(b.top, row.top));
  }
  if (Fits(row.bottom)) return;
  BreakAt(row.top);
  if (Fits(row.bottom)) return;
  // Taller than a page: break between its lines.
  for (std::size_t i = row.first; i < row.last; ++i) {
    const FlowItem& item = pending_[order.At(i)].item;
    if (!Fits(Bottom(item))) BreakAt(item.y);
  }
}

void Paginator::Place(std::int64_t settled, bool final) {
  // The lines not placed yet that start above `settled`, by y (print order among equals). They
  // mostly come in that order already: then they are the lines from front_ on.
  Order order;
  std::size_t candidates = 0;
  std::int64_t later_bottom = kNothingPending;  // of the lines left for later
  if (in_order_) {
    order.offset = front_;
    while (front_ + candidates < pending_.size() && (final || pending_[front_ + candidates].item.y < settled))
      ++candidates;
    if (front_ + candidates < pending_.size()) later_bottom = Bottom(pending_[front_ + candidates].item);
  } else {
    order.by_y = &by_y_;
    by_y_.clear();
    for (std::size_t i = 0; i < pending_.size(); ++i) {
      const Pending& pending = pending_[i];
      if (pending.placed) continue;
      if (final || pending.item.y < settled)
        by_y_.push_back(static_cast<std::uint32_t>(i));
      else
        later_bottom = std::min(later_bottom, Bottom(pending.item));
    }
    const auto by_top = [&](std::uint32_t a, std::uint32_t b) { return pending_[a].item.y < pending_[b].item.y; };
    std::stable_sort(by_y_.begin(), by_y_.end(), by_top);
    candidates = by_y_.size();
  }
  const auto item_at = [&](std::size_t k) -> const FlowItem& { return pending_[order.At(k)].item; };

  // Rows, each placed once complete: no line still to come can reach into it.
  needed_ = later_bottom;
  std::size_t first = 0;
  while (first < candidates) {
    Row row{item_at(first).y, Bottom(item_at(first)), first, first + 1};
    while (row.last < candidates && item_at(row.last).y < row.bottom) {
      row.bottom = std::max(row.bottom, Bottom(item_at(row.last)));
      ++row.last;
    }
    if (!final && row.bottom > settled) {
      needed_ = row.bottom;
      break;
    }
    PlaceRow(row, order);
    for (std::size_t k = row.first; k < row.last; ++k) Assign(pending_[order.At(k)]);
    first = row.last;
  }
  if (in_order_) front_ += first;
  seen_ = pending_.size();
  // Every page but the last that has begun is complete.
  HandOver(starts_.size() - 1);
  if (placed_count_ * 2 > pending_.size()) Compact();
}

void Paginator::Assign(Pending& pending) {
  const FlowItem& item = pending.item;
  const bool on_last_page = starts_[last_page_] <= item.y &&
                            (last_page_ + 1 == starts_.size() || item.y < starts_[last_page_ + 1]);
  if (!on_last_page)
    last_page_ = static_cast<std::size_t>(std::upper_bound(starts_.begin(), starts_.end(), item.y) - starts_.begin() - 1);
  if (last_page_ < handed_) throw std::logic_error("a line placed on a page already handed over");
  while (open_.size() <= last_page_ - handed_) open_.emplace_back();
  OpenPage& page = open_[last_page_ - handed_];
  PlacedItem& placed = page.items.emplace_back();
  placed.item = item;
  placed.sequence = pending.sequence;
  placed.item.text_start = static_cast<std::uint32_t>(page.texts.size());
  page.texts.append(texts_, item.text_start, item.text_size);
  pending.placed = true;
  ++placed_count_;
}

// Builds the pages before `end` in print order and hands them over.
void Paginator::HandOver(std::size_t end) {
  const std::int64_t body_top = frame_.margin_top + frame_.page_header;
  constexpr std::uint16_t kNone = UINT16_MAX;
  std::vector<std::uint16_t> page_font;
  for (; handed_ < end; ++handed_) {
    OpenPage open;
    if (!open_.empty()) {
      open = std::move(open_.front());
      open_.pop_front();
    }
    const auto by_sequence = [](const PlacedItem& a, const PlacedItem& b) { return a.sequence < b.sequence; };
    const bool in_print_order = std::is_sorted(open.items.begin(), open.items.end(), by_sequence);
    if (!in_print_order) std::sort(open.items.begin(), open.items.end(), by_sequence);
    Page page;
    page.margin_left = frame_.margin_left;
    page.margin_top = frame_.margin_top;
    page.margin_right = frame_.margin_right;
    page.margin_bottom = frame_.margin_bottom;
    page.items.reserve(open.items.size());
    // In print order the texts already lie as the page keeps them.
    if (in_print_order) page.texts = std::move(open.texts);
    else page.texts.reserve(open.texts.size());
    page_font.assign(fonts_.size(), kNone);
    for (const PlacedItem& placed : open.items) {
      const FlowItem& item = placed.item;
      std::uint16_t& font = page_font[item.font];
      if (font == kNone) font = page.FontIndex(fonts_[item.font]);
      PrintedItem printed;
      printed.left = frame_.margin_left + item.left;
      printed.top = static_cast<std::int32_t>(body_top + item.y - starts_[handed_]);
      printed.width = item.width;
      printed.height = item.height;
      printed.font = font;
      printed.is_number = item.is_number;
      // A control's lines that a page break parts start afresh on the new page.
      printed.continues = item.continues && !page.items.empty();
      printed.number = item.number;
      if (in_print_order) {
        printed.text_start = item.text_start;
        printed.text_size = item.text_size;
        page.items.push_back(printed);
      } else {
        page.Add(printed, std::string_view(open.texts).substr(item.text_start, item.text_size));
      }
    }
    sink_.Take(std::move(page));
  }
}

// Drops the lines already placed, and their texts.
void Paginator::Compact() {
  std::size_t kept = 0;
  std::size_t seen = 0;
  std::string texts;
  for (std::size_t i = 0; i < pending_.size(); ++i) {
    Pending& pending = pending_[i];
    if (pending.placed) continue;
    if (i < seen_) ++seen;
    const std::uint32_t start = static_cast<std::uint32_t>(texts.size());
    texts.append(texts_, pending.item.text_start, pending.item.text_size);
    pending.item.text_start = start;
    pending_[kept++] = pending;
  }
  pending_.resize(kept);
  seen_ = seen;
  front_ = 0;
  in_order_ = true;
  for (std::size_t i = 1; i < seen_ && in_order_; ++i) in_order_ = pending_[i - 1].item.y <= pending_[i].item.y;
  texts_ = std::move(texts);
  placed_count_ = 0;
}

Pages Paginate(Flow& flow, const PageFrame& frame) {
  PageCollector pages;
  Paginator paginator(frame, pages);
  for (const Font& font : flow.fonts) paginator.FontIndex(font);
  for (const FlowBand& band : flow.bands) paginator.AddBand(band);
  std::vector<FlowBand>().swap(flow.bands);
  flow.items.Consume([&](const FlowItem& item, std::string_view text) {
    FlowItem& added = paginator.Add(text);
    const std::uint32_t start = added.text_start;
    added = item;
    added.text_start = start;
  });
  paginator.Finish();
  return std::move(pages.pages);
}

}  // namespace reporting
