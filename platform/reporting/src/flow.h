#pragma once
// What a run prints before it is cut into pages: every printed line at its position in one
// endless column, and the extent of every printed band, so pagination knows what belongs
// together.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "reporting/page.h"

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

// Cuts the flow into US Letter pages; the items are moved out of `flow` as they are placed.
Pages Paginate(Flow& flow, const PageFrame& frame);

}  // namespace reporting
