#pragma once
// While a report is made: one line on a terminal's standard error with what is being made and
// the seconds elapsed, cleared when the object goes. Nothing at all when standard error is not a
// terminal.
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

namespace host {

class ProgressLine {
 public:
  explicit ProgressLine(std::string what);
  ~ProgressLine();
  ProgressLine(const ProgressLine&) = delete;
  ProgressLine& operator=(const ProgressLine&) = delete;

 private:
  void Show(int seconds) const;

  std::string what_;
  std::mutex mutex_;
  std::condition_variable stop_;
  bool stopping_ = false;
  std::thread ticker_;
};

}  // namespace host
