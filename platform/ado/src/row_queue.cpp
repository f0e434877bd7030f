/*
 * Passes batches between two threads under one mutex. Both sides wait on the same condition
 * variable, hence notify_all at each change they may be waiting for.
 */
#include "row_queue.h"

namespace ado::detail {

void RowQueue::Push(Batch batch) {
  std::unique_lock lock(mutex_);
  changed_.wait(lock, [&] { return stopped_ || batches_.size() < kWaiting; });
  // Tested after the wait, since Stop also wakes a Push that waits on a full queue.
  if (stopped_) throw Stopped{};
  batches_.push_back(std::move(batch));
  changed_.notify_all();
}

void RowQueue::Finish(std::exception_ptr failure) {
  const std::lock_guard lock(mutex_);
  finished_ = true;
  failure_ = failure;
  changed_.notify_all();
}

std::optional<RowQueue::Batch> RowQueue::Pop() {
  std::unique_lock lock(mutex_);
  changed_.wait(lock, [&] { return finished_ || !batches_.empty(); });
  // Batches come before the failure, so rows decoded ahead of it are still delivered.
  if (!batches_.empty()) {
    Batch batch = std::move(batches_.front());
    batches_.pop_front();
    changed_.notify_all();
    return batch;
  }
  if (failure_) std::rethrow_exception(failure_);
  return std::nullopt;
}

void RowQueue::Stop() {
  const std::lock_guard lock(mutex_);
  stopped_ = true;
  changed_.notify_all();
}

void RowQueue::GiveBack(Batch batch) {
  const std::lock_guard lock(mutex_);
  // Kept with its old rows, which the filling side must overwrite.
  spare_.push_back(std::move(batch));
}

RowQueue::Batch RowQueue::TakeSpare() {
  const std::lock_guard lock(mutex_);
  if (spare_.empty()) return {};
  Batch batch = std::move(spare_.back());
  spare_.pop_back();
  return batch;
}

}  // namespace ado::detail
