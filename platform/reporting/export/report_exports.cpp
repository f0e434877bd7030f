#include "reporting/report_exports.h"

#include <future>
#include <optional>

#include "cell_spool.h"
#include "common/hand_off.h"
#include "compound_file.h"
#include "file_output.h"
#include "raster.h"
#include "text_writer.h"
#include "workbook_model.h"

namespace reporting {

class ReportExports::Worker {
 public:
  Worker(std::string text_path, std::string workbook_path)
      : text_(std::move(text_path)),
        workbook_path_(std::move(workbook_path)),
        spool_(workbook_path_),
        planner_(spool_),
        pages_(kQueuedPages, kPagesPerWake, [this](Page& page) { Lay(page); }) {}

  void Push(Page page) { pages_.Give(std::move(page)); }

  void Finish() {
    pages_.Finish();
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

  void Lay(const Page& page) {
    const detail::RasterPage raster = detail::LayOnRaster(page);
    text_.AddPage(raster);
    planner_.AddPage(page, raster);
  }

  detail::TextWriter text_;
  std::string workbook_path_;
  detail::CellSpool spool_;
  detail::WorkbookPlanner planner_;
  common::HandOff<Page> pages_;  // last: its thread stops before the rest goes
};

ReportExports::ReportExports(std::string text_path, std::string workbook_path)
    : worker_(std::make_unique<Worker>(std::move(text_path), std::move(workbook_path))) {}

ReportExports::~ReportExports() = default;

void ReportExports::Take(Page page) { worker_->Push(std::move(page)); }

void ReportExports::Finish() { worker_->Finish(); }

}  // namespace reporting
