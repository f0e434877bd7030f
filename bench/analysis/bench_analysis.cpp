// Times the project-level analysis report of the large generated project and compares it with
// reading every table of the same file with mdb-export.
//   bench_analysis [--languages N] [--components N] [--files N] [--keep FILE.mdb] [--reports DIR]
// --reports keeps the two report files in DIR, so that outputs can be compared between builds.
// Defaults: 30 target languages, 300 components, 30 files per component.
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "analysis_request.h"
#include "large_project.h"

namespace {

using Clock = std::chrono::steady_clock;

double Seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

int Usage() {
  std::fprintf(stderr,
               "usage: bench_analysis [--languages N] [--components N] [--files N] [--keep FILE.mdb] "
               "[--reports DIR]\n");
  return 2;
}

// In a child process, so that the generator's memory does not count as the report's.
bool WriteProject(const kdl_bench::LargeProjectSize& size, const std::filesystem::path& mdb) {
  const pid_t child = fork();
  if (child < 0) return false;
  if (child == 0) {
    try {
      kdl_bench::WriteLargeProject(size, mdb);
    } catch (const std::exception& e) {
      std::fprintf(stderr, "bench_analysis: %s\n", e.what());
      _exit(1);
    }
    _exit(0);
  }
  int status = 0;
  return waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

bool ExportAllTables(const std::filesystem::path& mdb) {
  static const char* const kTables[] = {"MainProject", "Languages", "Component", "File",
                                        "LangComp", "LangCompFile", "AnalysisData", "VantorSettings"};
  for (const char* table : kTables) {
    const std::string command = "mdb-export '" + mdb.string() + "' " + table + " > /dev/null";
    if (std::system(command.c_str()) != 0) {
      std::fprintf(stderr, "bench_analysis: failed: %s\n", command.c_str());
      return false;
    }
  }
  return true;
}

// Takes "--reports DIR" out of the arguments; the rest go to the shared parser.
bool TakeReportsOption(int& argc, char** argv, std::filesystem::path& reports) {
  int kept = 1;
  for (int i = 1; i < argc; ++i) {
    if (std::string(argv[i]) == "--reports") {
      if (i + 1 >= argc) return false;
      reports = argv[++i];
    } else {
      argv[kept++] = argv[i];
    }
  }
  argc = kept;
  return true;
}

double PeakMegabytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss / 1024.0;
}

}  // namespace

int main(int argc, char** argv) {
  std::filesystem::path reports;
  if (!TakeReportsOption(argc, argv, reports)) return Usage();
  kdl_bench::LargeProjectOptions options;
  if (!kdl_bench::ParseLargeProjectOptions(argc, argv, options)) return Usage();
  const kdl_bench::LargeProjectSize& size = options.size;
  const std::filesystem::path& keep = options.keep;

  const std::filesystem::path work = std::filesystem::temp_directory_path() /
                                     ("bench-analysis-" + std::to_string(getpid()));
  std::filesystem::create_directories(work);
  const std::filesystem::path mdb = keep.empty() ? work / "large-project.mdb" : keep;
  if (!WriteProject(size, mdb)) return 1;

  const auto t0 = Clock::now();
  if (!ExportAllTables(mdb)) return 1;
  const auto t1 = Clock::now();

  analysis_test::UseLanguageFiles(KDL_LANGUAGE_FOLDER);
  analysis_test::AnalysisRequest request;
  request.level = 1;
  request.password = "bench";
  analysis_test::ReportFiles files;
  try {
    files = analysis_test::MakeAnalysisReport(request, mdb, work);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "bench_analysis: %s\n", e.what());
    return 1;
  }
  const auto t2 = Clock::now();

  const double mb = 1024.0 * 1024.0;
  const double report = Seconds(t2 - t1);
  const double export_all = Seconds(t1 - t0);
  std::printf("project: %d target languages, %d components, %d files per component (%.1f MB)\n",
              size.target_languages, size.components, size.files_per_component,
              std::filesystem::file_size(mdb) / mb);
  std::printf("analysis report, project level: %.2f s (%.1f MB text, %.1f MB workbook)\n", report,
              std::filesystem::file_size(files.txt) / mb, std::filesystem::file_size(files.xls) / mb);
  std::printf("mdb-export of all eight tables: %.2f s\n", export_all);
  std::printf("ratio report / mdb-export: %.2f\n", report / export_all);
  std::printf("peak memory: %.0f MB\n", PeakMegabytes());

  if (reports.empty()) {
    std::filesystem::remove(files.txt);
    std::filesystem::remove(files.xls);
  } else {
    std::filesystem::create_directories(reports);
    std::filesystem::copy_file(files.txt, reports / "report.txt", std::filesystem::copy_options::overwrite_existing);
    std::filesystem::copy_file(files.xls, reports / "report.xls", std::filesystem::copy_options::overwrite_existing);
  }
  if (keep.empty()) std::filesystem::remove(mdb);
  std::filesystem::remove_all(work);
  return 0;
}
