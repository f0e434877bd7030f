/*
 * Forks a child for each job and reduces its outcome to a bool, which is how a report's time and
 * memory are measured apart from the caller. TimeReport wraps a whole measurement in InChild: it
 * prepares the folder, times the report, reads the peak memory, prints one line and cleans up.
 * TimeMdbExport runs in the calling process and gives the figure that a caller may pass back in
 * through ReportComparison.
 */
#include "timed_report.h"

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace kdl_bench {
namespace {

using Clock = std::chrono::steady_clock;
constexpr double kMegabyte = 1024.0 * 1024.0;

}  // namespace

bool InChild(const std::string& program, const std::function<bool()>& job) {
  // Text still buffered at the fork would be copied into the child and printed twice.
  std::fflush(stdout);
  const pid_t child = fork();
  if (child < 0) return false;
  if (child == 0) {
    int code = 1;
    try {
      code = job() ? 0 : 1;
    } catch (const std::exception& e) {
      std::fprintf(stderr, "%s: %s\n", program.c_str(), e.what());
    }
    std::fflush(stdout);
    // _exit skips the exit handlers and static destructors inherited from the parent. It does not
    // flush stdio either, hence the flush before it.
    _exit(code);
  }
  int status = 0;
  // A child ended by a signal fails WIFEXITED, so a crash counts as a failure too.
  return waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

double TimeMdbExport(const std::string& program, const std::filesystem::path& mdb) {
  static const char* const kTables[] = {"MainProject", "Languages", "Component", "File",
                                        "LangComp", "LangCompFile", "AnalysisData", "VantorSettings"};
  const auto start = Clock::now();
  for (const char* table : kTables) {
    const std::string command = "mdb-export '" + mdb.string() + "' " + table + " > /dev/null";
    if (std::system(command.c_str()) != 0) {
      std::fprintf(stderr, "%s: failed: %s\n", program.c_str(), command.c_str());
      return -1;
    }
  }
  return std::chrono::duration<double>(Clock::now() - start).count();
}

bool TimeReport(const std::string& program, const std::string& label, const test_support::HostRequest& request,
                const std::filesystem::path& mdb, const std::filesystem::path& work,
                const ReportComparison& comparison) {
  return InChild(program, [&] {
    const std::filesystem::path folder = work / "report";
    std::filesystem::create_directories(folder);
    test_support::UseLanguageFiles(KDL_LANGUAGE_FOLDER);
    // The folder and language files are set up before the clock starts, so only MakeReport is
    // timed.
    const auto start = Clock::now();
    const test_support::ReportFiles files = test_support::MakeReport(request, mdb, folder);
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    rusage usage{};
    // Read before the formatting and copying below. Linux gives ru_maxrss in kilobytes, so
    // dividing by 1024 prints megabytes.
    getrusage(RUSAGE_SELF, &usage);
    std::string against;
    if (comparison.export_seconds >= 0) {
      char text[128];
      // A report of 6 s against an export of 4 s prints a ratio of 1.50.
      std::snprintf(text, sizeof text, "; mdb-export of all eight tables %.2f s; ratio %.2f", comparison.export_seconds,
                    seconds / comparison.export_seconds);
      against = text;
    }
    std::printf("%s: %.2f s (%.2f MB text, %.2f MB workbook)%s; peak memory %.0f MB\n", label.c_str(), seconds,
                std::filesystem::file_size(files.txt) / kMegabyte, std::filesystem::file_size(files.xls) / kMegabyte,
                against.c_str(), usage.ru_maxrss / 1024.0);
    if (!comparison.keep_in.empty()) {
      std::filesystem::create_directories(comparison.keep_in);
      const auto overwrite = std::filesystem::copy_options::overwrite_existing;
      std::filesystem::copy_file(files.txt, comparison.keep_in / "report.txt", overwrite);
      std::filesystem::copy_file(files.xls, comparison.keep_in / "report.xls", overwrite);
    }
    std::filesystem::remove_all(folder);
    return true;
  });
}

}  // namespace kdl_bench
