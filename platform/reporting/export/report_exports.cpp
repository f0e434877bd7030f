#include "reporting/report_exports.h"

#include <condition_variable>
#include <deque>
#include <exception>
#include <future>
#include <mutex>
#include <optional>
#include <thread>

#include "cell_spool.h"
#include "compound_file.h"
#include "file_output.h"
#include "raster.h"
#include "text_writer.h"
#include "workbook_model.h"

namespace reporting {

class ReportExports::Worker {
 public:
  Worker(std::string text_path, std::string workbook_path)
      : text_(std::move(text_path)), workbook_path_(std::move(workbook_path)), spool_(workbook_path_), planner_(spool_) {
    thread_ = std::thread([this] { Run(); });
  }
  ~Worker() { Stop(true); }

  void Push(Page page) {
    std::unique_lock lock(mutex_);
    room_.wait(lock, [&] { return queue_.size() < kQueuedPages || error_; });
    if (error_) std::rethrow_exception(error_);
    queue_.push_back(std::move(page));
    if (queue_.size() == kPagesPerWake) work_.notify_one();
  }

  void Finish() {
    Stop(false);
    if (error_) std::rethrow_exception(error_);
    // The text file is complete: it goes to disk while the workbook is written, and keeps its
    // name even when the workbook then fails.
    std::future<void> text_synced = std::async(std::launch::async, [&] { text_.Sync(); });
    const auto commit_text = [&] {
      text_synced.get();
      text_.Commit();
    };
    std::optional<detail::AtomicFile> workbook;
    try {
      workbook.emplace(workbook_path_);
      detail::WriteWorkbook(*workbook, spool_, planner_.Finish());
    } catch (...) {
      commit_text();
      throw;
    }
    commit_text();
    workbook->Commit();
  }

 private:
  // Enough to keep both threads busy; the pages waiting are all the memory this adds. The
  // thread is woken for several pages at a time, not for each.
  static constexpr std::size_t kQueuedPages = 16;
  static constexpr std::size_t kPagesPerWake = 4;

  void Run() {
    std::deque<Page> pages;
    while (true) {
      {
        std::unique_lock lock(mutex_);
        work_.wait(lock, [&] { return queue_.size() >= kPagesPerWake || closed_; });
        if (queue_.empty()) return;
        pages.swap(queue_);
        room_.notify_one();
      }
      try {
        for (; !pages.empty(); pages.pop_front()) {
          const detail::RasterPage raster = detail::LayOnRaster(pages.front());
          text_.AddPage(raster);
          planner_.AddPage(pages.front(), raster);
        }
      } catch (...) {
        std::lock_guard lock(mutex_);
        error_ = std::current_exception();
        queue_.clear();
        room_.notify_all();
        return;
      }
    }
  }

  // Lets the thread finish the pages given to it, or drops them when `abandon`.
  void Stop(bool abandon) {
    {
      std::lock_guard lock(mutex_);
      closed_ = true;
      if (abandon) queue_.clear();
    }
    work_.notify_all();
    if (thread_.joinable()) thread_.join();
  }

  detail::TextWriter text_;
  std::string workbook_path_;
  detail::CellSpool spool_;
  detail::WorkbookPlanner planner_;

  std::mutex mutex_;
  std::condition_variable work_;
  std::condition_variable room_;
  std::deque<Page> queue_;
  bool closed_ = false;
  std::exception_ptr error_;
  std::thread thread_;
};

ReportExports::ReportExports(std::string text_path, std::string workbook_path)
    : worker_(std::make_unique<Worker>(std::move(text_path), std::move(workbook_path))) {}

ReportExports::~ReportExports() = default;

void ReportExports::Take(Page page) { worker_->Push(std::move(page)); }

void ReportExports::Finish() { worker_->Finish(); }

}  // namespace reporting
