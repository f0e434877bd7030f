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
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "analysis_request.h"
#include "large_project.h"

namespace {

using Clock = std::chrono::steady_clock;
namespace fs = std::filesystem;

double Seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }
constexpr double kMegabyte = 1024.0 * 1024.0;

int Usage() {
  std::fprintf(stderr,
               "usage: bench_analysis [--case component|project|memory]... [--languages N] [--components N] "
               "[--files N] [--keep FILE.mdb] [--reports DIR]\n");
  return 2;
}

// Runs `job` in a child process; whether it exited with 0.
template <typename Job>
bool InChild(Job job) {
  std::fflush(stdout);
  const pid_t child = fork();
  if (child < 0) return false;
  if (child == 0) {
    int code = 1;
    try {
      code = job() ? 0 : 1;
    } catch (const std::exception& e) {
      std::fprintf(stderr, "bench_analysis: %s\n", e.what());
    }
    std::fflush(stdout);
    _exit(code);
  }
  int status = 0;
  return waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// In a child process, so that the generator's memory does not count as the report's.
bool WriteProject(const kdl_bench::LargeProjectSize& size, const fs::path& mdb) {
  return InChild([&] {
    kdl_bench::WriteLargeProject(size, mdb);
    return true;
  });
}

// The wall time of mdb-export of all eight tables, or a negative time when it failed.
double ExportAllTables(const fs::path& mdb) {
  static const char* const kTables[] = {"MainProject", "Languages", "Component", "File",
                                        "LangComp", "LangCompFile", "AnalysisData", "VantorSettings"};
  const auto start = Clock::now();
  for (const char* table : kTables) {
    const std::string command = "mdb-export '" + mdb.string() + "' " + table + " > /dev/null";
    if (std::system(command.c_str()) != 0) {
      std::fprintf(stderr, "bench_analysis: failed: %s\n", command.c_str());
      return -1;
    }
  }
  return Seconds(Clock::now() - start);
}

double PeakMegabytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss / 1024.0;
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

// One report in a process of its own: prints its time, the export time and ratio, its peak memory.
bool TimeReport(const std::string& label, const analysis_test::AnalysisRequest& request, const fs::path& mdb,
                const fs::path& work, const fs::path& keep_in) {
  const double export_all = ExportAllTables(mdb);
  if (export_all < 0) return false;
  return InChild([&] {
    const fs::path folder = work / "report";
    fs::create_directories(folder);
    analysis_test::UseLanguageFiles(KDL_LANGUAGE_FOLDER);
    const auto start = Clock::now();
    const analysis_test::ReportFiles files = analysis_test::MakeAnalysisReport(request, mdb, folder);
    const double report = Seconds(Clock::now() - start);
    std::printf("%s: %.2f s (%.2f MB text, %.2f MB workbook); mdb-export of all eight tables %.2f s; "
                "ratio %.2f; peak memory %.0f MB\n",
                label.c_str(), report, fs::file_size(files.txt) / kMegabyte, fs::file_size(files.xls) / kMegabyte,
                export_all, report / export_all, PeakMegabytes());
    if (!keep_in.empty()) {
      fs::create_directories(keep_in);
      fs::copy_file(files.txt, keep_in / "report.txt", fs::copy_options::overwrite_existing);
      fs::copy_file(files.xls, keep_in / "report.xls", fs::copy_options::overwrite_existing);
    }
    fs::remove_all(folder);
    return true;
  });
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
    analysis_test::AnalysisRequest request;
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
