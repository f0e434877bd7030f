// Times analysis reports of the large generated project against reading every table of the same
// file with mdb-export, in three cases:
//   component  the component-level report of one component of one language
//   project    the project-level report
//   memory     the peak memory of the project-level report, at half the project and at all of it
//   bench_analysis [--case component|project|memory]... [--languages N] [--components N] [--files N]
//                  [--keep FILE.mdb] [--reports DIR]
// Without --case all three run. --reports keeps each case's two report files in DIR/<case>/, so
// that outputs can be compared between builds. Each report runs in a process of its own, so that
// its peak memory (getrusage) is its alone. Defaults: 30 target languages, 300 components, 30 files
// per component.
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "large_project.h"
#include "report_request.h"
#include "timed_report.h"

namespace {

namespace fs = std::filesystem;
constexpr double kMegabyte = 1024.0 * 1024.0;
constexpr const char* kProgram = "bench_analysis";

int Usage() {
  std::fprintf(stderr,
               "usage: bench_analysis [--case component|project|memory]... [--languages N] [--components N] "
               "[--files N] [--keep FILE.mdb] [--reports DIR]\n");
  return 2;
}

// In a child process, so that the generator's memory does not count as the report's.
bool WriteProject(const kdl_bench::LargeProjectSize& size, const fs::path& mdb) {
  return kdl_bench::InChild(kProgram, [&] {
    kdl_bench::WriteLargeProject(size, mdb);
    return true;
  });
}

struct Options {
  std::vector<std::string> cases;
  fs::path reports;
};

// Takes "--case NAME" and "--reports DIR" out of the arguments; the rest go to the shared parser.
bool TakeOwnOptions(int& argc, char** argv, Options& options) {
  int kept = 1;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--reports" || arg == "--case") {
      if (i + 1 >= argc) return false;
      const std::string value = argv[++i];
      if (arg == "--reports") {
        options.reports = value;
      } else if (value == "component" || value == "project" || value == "memory") {
        options.cases.push_back(value);
      } else {
        return false;
      }
    } else {
      argv[kept++] = argv[i];
    }
  }
  argc = kept;
  if (options.cases.empty()) options.cases = {"component", "project", "memory"};
  return true;
}

// The report in a process of its own, after mdb-export of the same file.
bool TimeReport(const std::string& label, const test_support::HostRequest& request, const fs::path& mdb,
                const fs::path& work, const fs::path& keep_in) {
  const double export_seconds = kdl_bench::TimeMdbExport(kProgram, mdb);
  if (export_seconds < 0) return false;
  return kdl_bench::TimeReport(kProgram, label, request, mdb, work, {export_seconds, keep_in});
}

std::string Describe(const kdl_bench::LargeProjectSize& size, const fs::path& mdb) {
  return std::to_string(size.target_languages) + " target languages, " + std::to_string(size.components) +
         " components, " + std::to_string(size.files_per_component) + " files per component (" +
         std::to_string(static_cast<int>(fs::file_size(mdb) / kMegabyte + 0.5)) + " MB)";
}

}  // namespace

int main(int argc, char** argv) {
  Options own;
  if (!TakeOwnOptions(argc, argv, own)) return Usage();
  kdl_bench::LargeProjectOptions options;
  if (!kdl_bench::ParseLargeProjectOptions(argc, argv, options)) return Usage();
  const kdl_bench::LargeProjectSize& size = options.size;

  const fs::path work = fs::temp_directory_path() / ("bench-analysis-" + std::to_string(getpid()));
  fs::create_directories(work);
  const fs::path mdb = options.keep.empty() ? work / "large-project.mdb" : options.keep;
  if (!WriteProject(size, mdb)) return 1;
  std::printf("project: %s\n", Describe(size, mdb).c_str());
  const auto kept = [&](const std::string& name) { return own.reports.empty() ? fs::path() : own.reports / name; };

  bool ok = true;
  for (const std::string& name : own.cases) {
    test_support::HostRequest request;
    request.kind = service::ReportKind::Analysis;
    request.password = "bench";
    if (name == "component") {
      // A component in the middle of the file, of a language in the middle of the list.
      char component[16];
      std::snprintf(component, sizeof component, "C%04d", (size.components + 1) / 2);
      request.level = 3;
      request.ids = {component};
      request.lang_id = size.target_languages >= 15 ? "1049" : "1031";  // see the generator's languages
      ok &= TimeReport("component level, " + request.lang_id + " " + component, request, mdb, work,
                       kept("component"));
    } else if (name == "project") {
      request.level = 1;
      ok &= TimeReport("project level", request, mdb, work, kept("project"));
    } else {
      request.level = 1;
      kdl_bench::LargeProjectSize half = size;
      half.components = std::max(1, size.components / 2);
      const fs::path half_mdb = work / "half-project.mdb";
      if (!WriteProject(half, half_mdb)) return 1;
      ok &= TimeReport("memory, project level at half the project (" + Describe(half, half_mdb) + ")", request,
                       half_mdb, work, fs::path());
      fs::remove(half_mdb);
      ok &= TimeReport("memory, project level at the whole project", request, mdb, work, fs::path());
    }
  }
  if (options.keep.empty()) fs::remove(mdb);
  fs::remove_all(work);
  return ok ? 0 : 1;
}
