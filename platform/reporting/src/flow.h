#pragma once
// What a run prints, before it is cut into pages: printed lines at their position in one endless
// column, and the extent of every printed band, so pagination knows what belongs together.
#include <cstddef>
#include <cstdint>
#include <deque>
#include <queue>
#include <string>
#include <string_view>
#include <vector>

#include "reporting/layout_definition.h"
#include "reporting/page.h"
#include "reporting/page_sink.h"

namespace reporting {

// One printed line, kept compact: a long report holds millions of them until pagination. Its
// text lies in the texts of the item's block (FlowItems::Text).
struct FlowItem {
  std::int64_t y = 0;  // twips from the top of the main layout's output
  std::uint32_t text_start = 0;
  std::uint32_t text_size = 0;
  std::int32_t left = 0;  // relative to the body's left edge
  std::int32_t width = 0;
  std::int32_t height = 0;
  std::uint16_t font = 0;  // into Flow::fonts
  bool is_number = false;
  bool continues = false;  // as PrintedItem's
  double number = 0;
};

struct FlowBand {
  std::int64_t top = 0;
  std::int64_t bottom = 0;
};

// The printed lines in print order, in blocks large enough to go back to the system when
// pagination has moved them out, so that the pages can take their place.
class FlowItems {
 public:
  static constexpr std::size_t kBlock = 1 << 15;

  // Appends an item with `text`; the caller fills in the rest.
  FlowItem& Add(std::string_view text) {
    if (blocks_.empty() || blocks_.back().items.size() == kBlock) blocks_.emplace_back().items.reserve(kBlock);
    Block& block = blocks_.back();
    FlowItem& item = block.items.emplace_back();
    item.text_start = static_cast<std::uint32_t>(block.texts.size());
    item.text_size = static_cast<std::uint32_t>(text.size());
    block.texts += text;
    ++size_;
    return item;
  }
  std::size_t size() const { return size_; }
  const FlowItem& operator[](std::size_t i) const { return blocks_[i / kBlock].items[i % kBlock]; }

  // Hands every item and its text to `take` in print order, releasing each block once it is done.
  template <class Take>
  void Consume(Take&& take) {
    for (Block& block : blocks_) {
      for (const FlowItem& item : block.items)
        take(item, std::string_view(block.texts).substr(item.text_start, item.text_size));
      std::vector<FlowItem>().swap(block.items);
      std::string().swap(block.texts);
    }
    blocks_.clear();
    size_ = 0;
  }

 private:
  struct Block {
    std::vector<FlowItem> items;
    std::string texts;  // the items' texts, end to end
  };
  std::vector<Block> blocks_;
  std::size_t size_ = 0;
};

// The index of `font` in `fonts`, adding it when new.
std::uint16_t FontIndexIn(std::vector<Font>& fonts, const Font& font);

// A whole flow, for callers that cut a finished one into pages.
class Flow {
 public:
  FlowItems items;
  std::vector<FlowBand> bands;
  std::vector<Font> fonts;     // the distinct fonts of the items

  std::uint16_t FontIndex(const Font& font);
};

struct PageFrame {
  std::int32_t margin_left = 1440;
  std::int32_t margin_top = 1440;
  std::int32_t margin_right = 1440;
  std::int32_t margin_bottom = 1440;
  std::int32_t page_header = 0;  // kept free at the top of every page body
  std::int32_t page_footer = 0;  // and at its bottom
};

// The frame of a main layout's pages: its margins, page header and page footer.
PageFrame FrameOf(const LayoutDefinition& layout);

// Where a run's printed lines go, in print order: pagination, here or on a thread of its own.
class FlowOut {
 public:
  virtual ~FlowOut() = default;
  virtual std::int64_t BodyHeight() const = 0;
  virtual std::uint16_t FontIndex(const Font& font) = 0;
  // Appends a line with `text`; the caller fills in the rest before the next call.
  virtual FlowItem& Add(std::string_view text) = 0;
  virtual void AddBand(const FlowBand& band) = 0;
  // Promises that no line still to come starts above `settled`, and that every band still to
  // come that starts above it is taller than a page body.
  virtual void Advance(std::int64_t settled) = 0;
  // Places the rest and hands over the remaining pages.
  virtual void Finish() = 0;
};

// Cuts printed lines into US Letter pages while they are still being printed, handing each
// page to the sink as soon as nothing more can land on it: a long report is never held whole.
// The pages are those the whole flow would give: rows (lines that overlap vertically) are never
// cut, a band that does not fit the rest of a page but fits a page of its own starts one.
class Paginator : public FlowOut {
 public:
  Paginator(const PageFrame& frame, PageSink& sink);

  std::int64_t BodyHeight() const override { return body_; }
  std::uint16_t FontIndex(const Font& font) override;
  FlowItem& Add(std::string_view text) override;
  void AddBand(const FlowBand& band) override;
  // Places what lies above `settled`.
  void Advance(std::int64_t settled) override;
  void Finish() override;

 private:
  struct Pending {
    FlowItem item;  // text_start into texts_
    std::uint64_t sequence;
    bool placed;
  };
  struct PlacedItem {
    FlowItem item;  // text_start into its OpenPage's texts
    std::uint64_t sequence;
  };
  struct OpenPage {
    std::vector<PlacedItem> items;
    std::string texts;
  };
  struct Row {
    std::int64_t top;
    std::int64_t bottom;
    std::size_t first;  // into the candidates by y
    std::size_t last;   // one past
  };
  struct LaterBand {
    bool operator()(const FlowBand& a, const FlowBand& b) const {
      return a.top != b.top ? a.top > b.top : a.bottom < b.bottom;
    }
  };

  // Where the k-th line by y lies in pending_.
  struct Order {
    const std::vector<std::uint32_t>* by_y = nullptr;  // null: pending_ from `offset` on
    std::size_t offset = 0;
    std::size_t At(std::size_t k) const { return by_y ? (*by_y)[k] : offset + k; }
  };

  void LookAtNewLines();
  void Place(std::int64_t settled, bool final);
  void PlaceRow(const Row& row, const Order& order);
  void BreakAt(std::int64_t y);
  bool Fits(std::int64_t bottom) const { return bottom - starts_.back() <= body_; }
  void Assign(Pending& pending);
  void HandOver(std::size_t end);
  void Compact();

  PageFrame frame_;
  PageSink& sink_;
  std::int64_t body_;
  std::vector<Font> fonts_;
  std::vector<Pending> pending_;  // in print order, placed ones until compacted
  std::string texts_;
  std::size_t placed_count_ = 0;
  std::size_t seen_ = 0;  // lines whose bottom needed_ has taken into account
  // While the lines come in order of y, the ones placed are those before front_.
  bool in_order_ = true;
  std::size_t front_ = 0;
  std::vector<std::uint32_t> by_y_;
  std::uint64_t next_sequence_ = 0;
  // Placing needs at least this much settled: the bottom of the first row not yet placed.
  std::int64_t needed_ = 0;
  std::priority_queue<FlowBand, std::vector<FlowBand>, LaterBand> bands_;
  std::int64_t visited_bottom_ = 0;  // bands starting above this have been considered
  std::vector<std::int64_t> starts_{0};  // where each page starts in the flow
  std::deque<OpenPage> open_;            // pages from handed_ on
  std::size_t handed_ = 0;               // pages handed to the sink
  std::size_t last_page_ = 0;            // where the previous line went
};

// Cuts the whole flow into US Letter pages; the items are moved out of `flow` as they are placed.
Pages Paginate(Flow& flow, const PageFrame& frame);

}  // namespace reporting
