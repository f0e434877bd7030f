#include "pagination_thread.h"

#include "reporting/errors.h"

namespace reporting {
namespace {

// Lines a block holds at most before it is sent, and blocks that may wait.
constexpr std::size_t kBlockLines = 4096;
constexpr std::size_t kQueuedBlocks = 4;

}  // namespace

PaginationThread::PaginationThread(const PageFrame& frame, PageSink& sink)
    : paginator_(frame, sink), body_(paginator_.BodyHeight()) {
  StartBlock();
  thread_ = std::thread([this] { Run(); });
}

// Room for a block's usual size, so that it does not grow by copying.
void PaginationThread::StartBlock() {
  block_ = Block();
  block_.items.reserve(kBlockLines + kBlockLines / 8);
  block_.steps.reserve(2 * kBlockLines);
  block_.texts.reserve(32 * kBlockLines);
}

PaginationThread::~PaginationThread() { Stop(true); }

std::uint16_t PaginationThread::FontIndex(const Font& font) {
  for (std::size_t i = fonts_.size(); i-- > 0;)
    if (fonts_[i] == font) return static_cast<std::uint16_t>(i);
  if (fonts_.size() > UINT16_MAX) throw ReportError("a report with too many distinct fonts");
  fonts_.push_back(font);
  block_.fonts.push_back(font);
  block_.steps.push_back({Step::kFont, static_cast<std::int64_t>(fonts_.size() - 1), 0});
  return static_cast<std::uint16_t>(fonts_.size() - 1);
}

FlowItem& PaginationThread::Add(std::string_view text) {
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
  if (block_.items.size() >= kBlockLines) Send();
}

void PaginationThread::Finish() {
  Send();
  Stop(false);
  if (error_) std::rethrow_exception(error_);
}

void PaginationThread::Send() {
  std::unique_lock lock(mutex_);
  room_.wait(lock, [&] { return queue_.size() < kQueuedBlocks || error_; });
  if (error_) std::rethrow_exception(error_);
  queue_.push_back(std::move(block_));
  work_.notify_one();
  lock.unlock();
  StartBlock();
}

void PaginationThread::Run() {
  while (true) {
    Block block;
    {
      std::unique_lock lock(mutex_);
      work_.wait(lock, [&] { return !queue_.empty() || closed_; });
      if (queue_.empty()) break;
      block = std::move(queue_.front());
      queue_.pop_front();
      room_.notify_one();
    }
    try {
      Replay(block);
    } catch (...) {
      std::lock_guard lock(mutex_);
      error_ = std::current_exception();
      queue_.clear();
      room_.notify_all();
      return;
    }
  }
  if (abandoned_) return;
  try {
    paginator_.Finish();
  } catch (...) {
    std::lock_guard lock(mutex_);
    error_ = std::current_exception();
  }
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

// Lets the thread place what it was given and hand over the last pages, or drops it all when
// `abandon`.
void PaginationThread::Stop(bool abandon) {
  {
    std::lock_guard lock(mutex_);
    if (abandon) queue_.clear();
    abandoned_ = abandon;
    closed_ = true;
  }
  work_.notify_all();
  if (thread_.joinable()) thread_.join();
}

}  // namespace reporting
