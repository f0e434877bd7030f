// Times the RFQ report of the large generated project: the project-level report (one block per
// target language and per language component) and the component-level report of every
// component of one language, with its component totals. Each report runs in a process of its own.
//   bench_rfq [--languages N] [--components N] [--files N] [--keep FILE.mdb]
// Defaults: 30 target languages, 300 components, 30 files per component.
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "large_project.h"
#include "report_request.h"
#include "timed_report.h"

namespace {

namespace fs = std::filesystem;
constexpr double kMegabyte = 1024.0 * 1024.0;
constexpr const char* kProgram = "bench_rfq";

}  // namespace

int main(int argc, char** argv) {
  kdl_bench::LargeProjectOptions options;
  if (!kdl_bench::ParseLargeProjectOptions(argc, argv, options)) {
    std::fprintf(stderr, "usage: bench_rfq [--languages N] [--components N] [--files N] [--keep FILE.mdb]\n");
    return 2;
  }
  const kdl_bench::LargeProjectSize& size = options.size;
  const fs::path work = fs::temp_directory_path() / ("bench-rfq-" + std::to_string(getpid()));
  fs::create_directories(work);
  const fs::path mdb = options.keep.empty() ? work / "large-project.mdb" : options.keep;
  if (!kdl_bench::InChild(kProgram, [&] {
        kdl_bench::WriteLargeProject(size, mdb);
        return true;
      }))
    return 1;
  std::printf("project: %d target languages, %d components, %d files per component (%.0f MB)\n",
              size.target_languages, size.components, size.files_per_component, fs::file_size(mdb) / kMegabyte);

  test_support::HostRequest request;
  request.kind = service::ReportKind::Rfq;
  request.password = "bench";
  request.level = 1;
  bool ok = kdl_bench::TimeReport(kProgram, "project level", request, mdb, work);

  request.level = 3;
  request.lang_id = "1031";  // the generator's first target language
  char component[16];
  for (int c = 1; c <= size.components; ++c) {
    std::snprintf(component, sizeof component, "C%04d", c);
    request.ids.emplace_back(component);
  }
  ok &= kdl_bench::TimeReport(kProgram, "component level, every component of 1031, with totals", request, mdb, work);

  if (options.keep.empty()) fs::remove(mdb);
  fs::remove_all(work);
  return ok ? 0 : 1;
}
