// bench_reporting [rows]: runs and paginates a tree of `rows` detail rows (default 100000),
// each with a child block per row, then writes the text export; prints the figures.
#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "bench_reporting_layouts.h"
#include "reporting/layout_registry.h"
#include "reporting/text_export.h"

namespace {

using reporting::Field;
using reporting::Report;
using reporting::SubReport;

// Rows made up on the fly, so that the figures measure the engine and not a table in memory.
class SyntheticCursor : public reporting::RowCursor {
 public:
  // Stands on the first row as soon as it is built. values_ takes its size from columns_, which
  // works because columns_ is declared first and so is initialised first.
  SyntheticCursor(std::vector<std::string> columns, std::int64_t rows, std::int64_t seed)
      : columns_(std::move(columns)), values_(columns_.size()), rows_(rows), seed_(seed) {
    Fill();
  }
  bool AtEnd() const override { return row_ >= rows_; }
  void MoveNext() override {
    ++row_;
    Fill();
  }
  std::size_t ColumnCount() const override { return columns_.size(); }
  const std::string& ColumnName(std::size_t i) const override { return columns_[i]; }
  // Refers to storage that the next MoveNext overwrites, so a caller that needs the value longer
  // must copy it.
  const common::Value& ColumnValue(std::size_t i) const override { return values_[i]; }

 private:
  // Needs at least one column. The value types go by position, not by column name: an integer, a
  // text, then a real number. With seed 5 the rows are numbered 5, 6 and so on.
  void Fill() {
    const std::int64_t n = seed_ + row_;
    values_[0] = n;
    if (values_.size() > 1) values_[1] = "Name of item " + std::to_string(n);
    if (values_.size() > 2) values_[2] = static_cast<double>(n) / 7.0;
  }
  std::vector<std::string> columns_;
  std::vector<common::Value> values_;
  std::int64_t rows_;
  std::int64_t seed_;
  std::int64_t row_ = 0;
};

// Answers queries by their text alone: "rows" gives the long main list, "line" a single row, and
// anything else a block of two rows.
class SyntheticData : public reporting::DataProvider {
 public:
  explicit SyntheticData(std::int64_t rows) : rows_(rows) {}
  std::unique_ptr<reporting::RowCursor> Open(std::string_view, std::string_view sql) override {
    if (sql == "rows")
      return std::make_unique<SyntheticCursor>(std::vector<std::string>{"Key", "Name", "Value"}, rows_, 0);
    if (sql == "line") return std::make_unique<SyntheticCursor>(std::vector<std::string>{"Line"}, 1, 0);
    // The block's key is the number after the last space, so "block of 41" yields items 41 and 42.
    // Without a space, rfind returns npos, adding 1 wraps to 0, and the whole text is parsed.
    const std::int64_t key = std::atoll(std::string(sql.substr(sql.rfind(' ') + 1)).c_str());
    return std::make_unique<SyntheticCursor>(std::vector<std::string>{"Item", "Text", "Amount"}, 2, key);
  }

 private:
  std::int64_t rows_;
};

// Creates its child layout once at the start of the report and then points it at new data for each
// detail row, so the run measures reuse of one child rather than creation of many.
class bchMain : public Report {
 public:
  using Report::Report;

 private:
  void ActiveReport_ReportStart() override { rptSub.SetObject(CreateLayout("bchBlock")); }
  void Detail_Format() override {
    // The text must end in a space and the key, the form SyntheticData::Open takes apart.
    rptSub.Child().DataControl().SetSource("block of " + txtKey.Text());
  }
  void ActiveReport_ReportEnd() override {
    reporting::IgnoreErrors([&] { reporting::ReleaseChild(rptSub); });
  }
  // These initialisers run once the Report base is constructed, so the layout must already contain
  // controls of these names by then.
  Field& txtKey = GetField("txtKey");
  SubReport& rptSub = GetSubReport("rptSub");
};

// The middle level: it nests a bchLine child of its own, so a main row leads down through two
// levels of subreports.
class bchBlock : public Report {
 public:
  using Report::Report;

 private:
  void ActiveReport_ReportStart() override { rptSub.SetObject(CreateLayout("bchLine")); }
  void ActiveReport_ReportEnd() override {
    reporting::IgnoreErrors([&] { reporting::ReleaseChild(rptSub); });
  }
  SubReport& rptSub = GetSubReport("rptSub");
};

// The high-water mark of the whole process, which does not fall when memory is freed. A figure for
// one phase therefore depends on when this is called.
double PeakMegabytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_maxrss) / 1024.0;  // ru_maxrss is in kilobytes
}

}  // namespace

int main(int argc, char** argv) {
  const std::int64_t rows = argc > 1 ? std::atoll(argv[1]) : 100000;
  if (rows <= 0) {
    std::fprintf(stderr, "usage: bench_reporting [ROWS]  (default 100000)\n");
    return 2;
  }
  // All three layouts are registered before the run, because the report-start handlers ask for
  // their children by name. bchLine has no class of its own.
  reporting::LayoutRegistry registry;
  registry.Add<bchMain>(embedded_layouts::bchMain);
  registry.Add<bchBlock>(embedded_layouts::bchBlock);
  registry.Add(embedded_layouts::bchLine);
  // Taken before any rows are produced, to show how much of the peak was there already.
  const double baseline = PeakMegabytes();

  SyntheticData data(rows);
  std::unique_ptr<Report> main_layout = registry.Create("bchMain");
  const auto start = std::chrono::steady_clock::now();
  const reporting::Pages& pages = main_layout->Run(data);
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  // Has to be read before the text export, whose own memory could otherwise raise the mark.
  const double peak = PeakMegabytes();

  std::size_t items = 0;
  for (const reporting::Page& page : pages) items += page.items.size();
  // The process id in the name keeps runs at the same time from writing to one file.
  const std::filesystem::path text = std::filesystem::temp_directory_path() /
                                     ("bench_reporting_" + std::to_string(::getpid()) + ".txt");
  reporting::TextExport text_export;
  text_export.ExportFileName(text.string());
  text_export.Export(pages);
  const double text_megabytes = static_cast<double>(std::filesystem::file_size(text)) / (1024.0 * 1024.0);
  std::filesystem::remove(text);

  std::printf("rows                 %lld\n", static_cast<long long>(rows));
  std::printf("pages                %zu\n", pages.size());
  std::printf("printed items        %zu\n", items);
  std::printf("run + paginate       %.3f s\n", seconds);
  std::printf("rows per second      %.0f\n", static_cast<double>(rows) / seconds);
  std::printf("peak memory          %.1f MB (%.1f MB before the run)\n", peak, baseline);
  std::printf("text output          %.1f MB\n", text_megabytes);
  // Uses the whole peak, including the part from before the run, and prints 0 if the export came
  // out empty.
  std::printf("peak / text output   %.1f\n", text_megabytes > 0 ? peak / text_megabytes : 0.0);
  return 0;
}
