#pragma once
// Pagination on a thread of its own, beside the run of the layouts.
#include <cstdint>
#include <string>
#include <vector>

#include "common/hand_off.h"
#include "flow.h"

namespace reporting {

// Takes the run's lines, bands and settled marks in blocks and replays them, in the same order,
// into a Paginator on its own thread; the sink gets the pages there. A failure of the sink, or of
// pagination, comes back to the run at its next block and at Finish.
class PaginationThread : public FlowOut {
 public:
  PaginationThread(const PageFrame& frame, PageSink& sink);
  PaginationThread(const PaginationThread&) = delete;
  PaginationThread& operator=(const PaginationThread&) = delete;

  // Set when the paginator is made, so the run may read it while the thread works.
  std::int64_t BodyHeight() const override { return paginator_.BodyHeight(); }
  std::uint16_t FontIndex(const Font& font) override;
  FlowItem& Add(std::string_view text) override;
  void AddBand(const FlowBand& band) override;
  void Advance(std::int64_t settled) override;
  void Finish() override;

 private:
  struct Step {
    enum Kind : std::uint8_t { kLines, kBand, kAdvance, kFont } kind;
    std::int64_t first = 0;  // band top, settled, or font index
    std::int64_t second = 0;  // band bottom, or the number of lines
  };
  struct Block {
    std::vector<Step> steps;
    std::vector<FlowItem> items;  // text_start into texts
    std::string texts;
    std::vector<Font> fonts;  // new fonts, in the order of their kFont steps
  };

  void StartBlock();
  void Send();
  void Replay(const Block& block);

  Paginator paginator_;  // used by the thread only, but for its body height
  std::vector<Font> fonts_;  // as the run numbers them
  Block block_;              // being filled by the run
  common::HandOff<Block> blocks_;  // last: its thread stops before the rest goes
};

}  // namespace reporting
