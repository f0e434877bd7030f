#pragma once
// What a run prints before it is cut into pages: every printed line at its position in one
// endless column, and the extent of every printed band, so pagination knows what belongs
// together.
#include <cstdint>
#include <vector>

#include "reporting/page.h"

namespace reporting {

struct FlowItem {
  std::int64_t y = 0;  // twips from the top of the main layout's output
  PrintedItem item;    // left is relative to the body's left edge; top is set by pagination
};

struct FlowBand {
  std::int64_t top = 0;
  std::int64_t bottom = 0;
};

struct Flow {
  std::vector<FlowItem> items;  // in print order
  std::vector<FlowBand> bands;
};

struct PageFrame {
  std::int32_t margin_left = 1440;
  std::int32_t margin_top = 1440;
  std::int32_t margin_right = 1440;
  std::int32_t margin_bottom = 1440;
  std::int32_t page_header = 0;  // kept free at the top of every page body
  std::int32_t page_footer = 0;  // and at its bottom
};

// Cuts the flow into US Letter pages; the items are moved out of `flow`.
Pages Paginate(Flow& flow, const PageFrame& frame);

}  // namespace reporting
