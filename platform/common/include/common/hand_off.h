#pragma once
// Work handed from one thread to a thread of its own, which does it in the order given.
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <exception>
#include <functional>
#include <mutex>
#include <thread>

namespace common {

// At most `capacity` items wait; the thread is woken once `batch` have come (or at Finish) and
// takes all that wait. A failure of the work ends the thread and comes back to the giver at its
// next Give and at Finish. Destroyed without Finish, it drops what still waits.
template <class Item>
class HandOff {
 public:
  // `work` does one item; `at_end` runs on the thread once everything given is done.
  HandOff(std::size_t capacity, std::size_t batch, std::function<void(Item&)> work,
          std::function<void()> at_end = {})
      : capacity_(capacity), batch_(batch), work_(std::move(work)), at_end_(std::move(at_end)) {
    thread_ = std::thread([this] { Run(); });
  }
  ~HandOff() { Stop(true); }
  HandOff(const HandOff&) = delete;
  HandOff& operator=(const HandOff&) = delete;

  void Give(Item item) {
    std::unique_lock lock(mutex_);
    room_.wait(lock, [&] { return queue_.size() < capacity_ || error_; });
    if (error_) std::rethrow_exception(error_);
    queue_.push_back(std::move(item));
    if (queue_.size() == batch_) wake_.notify_one();
  }

  // Waits until everything given is done.
  void Finish() {
    Stop(false);
    if (error_) std::rethrow_exception(error_);
  }

 private:
  void Run() {
    std::deque<Item> items;
    while (true) {
      {
        std::unique_lock lock(mutex_);
        wake_.wait(lock, [&] { return queue_.size() >= batch_ || closed_; });
        if (queue_.empty()) break;
        items.swap(queue_);
        room_.notify_one();
      }
      if (!Do([&] {
            for (; !items.empty(); items.pop_front()) work_(items.front());
          }))
        return;
    }
    if (!abandoned_ && at_end_) Do(at_end_);
  }

  template <class Step>
  bool Do(const Step& step) {
    try {
      step();
      return true;
    } catch (...) {
      std::lock_guard lock(mutex_);
      error_ = std::current_exception();
      queue_.clear();
      room_.notify_all();
      return false;
    }
  }

  void Stop(bool abandon) {
    {
      std::lock_guard lock(mutex_);
      if (abandon) queue_.clear();
      abandoned_ = abandon;
      closed_ = true;
    }
    wake_.notify_all();
    if (thread_.joinable()) thread_.join();
  }

  const std::size_t capacity_;
  const std::size_t batch_;
  const std::function<void(Item&)> work_;
  const std::function<void()> at_end_;

  std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable room_;
  std::deque<Item> queue_;
  bool closed_ = false;
  bool abandoned_ = false;
  std::exception_ptr error_;
  std::thread thread_;  // last: started once everything else is made
};

}  // namespace common
