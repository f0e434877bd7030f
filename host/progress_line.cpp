/*
 * Redraws one terminal line about once a second from a background thread until the object is
 * destroyed. Both threads share `stopping_` under `mutex_`, and `stop_` cuts the wait short. The
 * line is cleared only after the join, so the thread can't draw it again.
 */
#include "progress_line.h"

#include <unistd.h>

#include <chrono>

namespace host {
namespace {

void WriteToTerminal(const std::string& text) {
  [[maybe_unused]] const auto written = ::write(STDERR_FILENO, text.data(), text.size());
}

}  // namespace

ProgressLine::ProgressLine(std::string what) : what_(std::move(what)) {
  if (!::isatty(STDERR_FILENO)) return;
  ticker_ = std::thread([this] {
    const auto start = std::chrono::steady_clock::now();
    std::unique_lock lock(mutex_);
    for (int seconds = 0; !stopping_; ++seconds) {
      Show(seconds);
      // Deadlines count from the start, so time spent drawing doesn't add up.
      stop_.wait_until(lock, start + std::chrono::seconds(seconds + 1), [this] { return stopping_; });
    }
  });
}

ProgressLine::~ProgressLine() {
  if (!ticker_.joinable()) return;
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  stop_.notify_one();
  ticker_.join();
  WriteToTerminal("\r\033[K");
}

void ProgressLine::Show(int seconds) const {
  WriteToTerminal("\r\033[K" + what_ + " ... " + std::to_string(seconds) + " s");
}

}  // namespace host
