#pragma once
// Rows handed from the thread that decodes a table to the one that stores them, in batches, with
// only a few batches waiting: decoding a large table with libmdb and inserting it into the copy
// take about as long each, so the two run side by side. Batches taken are given back and filled
// again, so that the rows' memory is not allocated on one thread and freed on the other.
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <exception>
#include <mutex>
#include <optional>
#include <vector>

#include "common/value.h"

namespace ado::detail {

class RowQueue {
 public:
  using Row = std::vector<common::Value>;
  using Batch = std::vector<Row>;

  // Thrown by Push once the storing side has stopped.
  struct Stopped {};

  // Waits while the queue is full.
  void Push(Batch batch);
  // The decoding side is done; `failure` is rethrown by Pop after the batches before it.
  void Finish(std::exception_ptr failure);
  // The next batch, or nothing once all are taken; rethrows the decoding side's failure.
  std::optional<Batch> Pop();
  // The storing side gives up: Push throws Stopped from now on.
  void Stop();
  // A batch taken and stored, back for the decoding side to fill again.
  void GiveBack(Batch batch);
  // A batch given back, or an empty one.
  Batch TakeSpare();

 private:
  static constexpr std::size_t kWaiting = 4;
  std::mutex mutex_;
  std::condition_variable changed_;
  std::deque<Batch> batches_;
  std::vector<Batch> spare_;
  bool finished_ = false;
  bool stopped_ = false;
  std::exception_ptr failure_;
};

}  // namespace ado::detail
