#pragma once
// Both exports of one report, fed with its pages as the run completes them.
#include <memory>
#include <string>

#include "reporting/page_sink.h"

namespace reporting {

// The pages are laid out for both files on a thread of their own while the run goes on: the
// text file is written as they arrive, and the workbook's cells wait in a file without a name
// until the last page has given the workbook its columns. The files are those TextExport and
// SpreadsheetExport write for the same pages. Finish writes the rest of the workbook and commits
// the text file, then the workbook; exports never finished leave no file behind.
class ReportExports : public PageSink {
 public:
  ReportExports(std::string text_path, std::string workbook_path);
  ~ReportExports() override;
  ReportExports(const ReportExports&) = delete;
  ReportExports& operator=(const ReportExports&) = delete;

  // Throws the exports' own failure, if one happened, so that the run stops with it.
  void Take(Page page) override;
  // Throws std::runtime_error naming the path when a file cannot be written.
  void Finish();

 private:
  class Worker;
  std::unique_ptr<Worker> worker_;
};

}  // namespace reporting
