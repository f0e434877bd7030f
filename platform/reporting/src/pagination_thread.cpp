/*
 * Records what a layout run emits as a list of steps in blocks, and replays each block into the
 * paginator on another thread. The run fills one block while earlier ones wait in a queue or are
 * being replayed. Finish has to come last, since it sends the block still being filled.
 */
#include "pagination_thread.h"

namespace reporting {
namespace {

// Lines a block holds at most before it is sent, and blocks that may wait.
constexpr std::size_t kBlockLines = 4096;
constexpr std::size_t kQueuedBlocks = 4;

}  // namespace

PaginationThread::PaginationThread(const PageFrame& frame, PageSink& sink)
    : paginator_(frame, sink),
      blocks_(kQueuedBlocks, 1, [this](Block& block) { Replay(block); }, [this] { paginator_.Finish(); }) {
  StartBlock();
}

// Room for a block's usual size, so that it does not grow by copying.
void PaginationThread::StartBlock() {
  block_ = Block();
  block_.items.reserve(kBlockLines + kBlockLines / 8);
  block_.steps.reserve(2 * kBlockLines);
  block_.texts.reserve(32 * kBlockLines);
}

// Answers at once from the run's own font list, without waiting for the thread. Only a new font
// becomes a step; as the paginator meets new fonts in the same order, the third distinct font is 2
// on both sides.
std::uint16_t PaginationThread::FontIndex(const Font& font) {
  const std::size_t known = fonts_.size();
  const std::uint16_t index = FontIndexIn(fonts_, font);
  if (fonts_.size() > known) {
    block_.fonts.push_back(font);
    block_.steps.push_back({Step::kFont, index, 0});
  }
  return index;
}

FlowItem& PaginationThread::Add(std::string_view text) {
  // Consecutive lines share one step: three lines and then a band give a kLines step with second
  // 3, followed by a kBand step.
  if (block_.steps.empty() || block_.steps.back().kind != Step::kLines) block_.steps.push_back({Step::kLines, 0, 0});
  ++block_.steps.back().second;
  FlowItem& item = block_.items.emplace_back();
  item.text_start = static_cast<std::uint32_t>(block_.texts.size());
  item.text_size = static_cast<std::uint32_t>(text.size());
  block_.texts += text;
  return item;
}

void PaginationThread::AddBand(const FlowBand& band) { block_.steps.push_back({Step::kBand, band.top, band.bottom}); }

void PaginationThread::Advance(std::int64_t settled) {
  block_.steps.push_back({Step::kAdvance, settled, 0});
  // Checked here and not in Add, whose caller still has to fill in the item it was given. A block
  // may therefore exceed kBlockLines.
  if (block_.items.size() >= kBlockLines) Send();
}

void PaginationThread::Finish() {
  Send();
  blocks_.Finish();
}

void PaginationThread::Send() {
  blocks_.Give(std::move(block_));
  StartBlock();
}

void PaginationThread::Replay(const Block& block) {
  std::size_t item = 0;
  std::size_t font = 0;
  for (const Step& step : block.steps) {
    switch (step.kind) {
      case Step::kLines:
        for (std::int64_t n = 0; n < step.second; ++n, ++item) {
          const FlowItem& from = block.items[item];
          FlowItem& added = paginator_.Add(std::string_view(block.texts).substr(from.text_start, from.text_size));
          // Copying the whole item would overwrite the offset into the paginator's texts with the
          // one into the block's.
          const std::uint32_t text_start = added.text_start;
          added = from;
          added.text_start = text_start;
        }
        break;
      case Step::kBand:
        paginator_.AddBand({step.first, step.second});
        break;
      case Step::kAdvance:
        paginator_.Advance(step.first);
        break;
      case Step::kFont:
        paginator_.FontIndex(block.fonts[font++]);
        break;
    }
  }
}

}  // namespace reporting
