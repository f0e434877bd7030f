#include "timed_report.h"

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>

namespace kdl_bench {
namespace {

using Clock = std::chrono::steady_clock;
constexpr double kMegabyte = 1024.0 * 1024.0;

}  // namespace

bool InChild(const std::string& program, const std::function<bool()>& job) {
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
    _exit(code);
  }
  int status = 0;
  return waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

bool TimeReport(const std::string& program, const std::string& label, const test_support::HostRequest& request,
                const std::filesystem::path& mdb, const std::filesystem::path& work) {
  return InChild(program, [&] {
    const std::filesystem::path folder = work / "report";
    std::filesystem::create_directories(folder);
    test_support::UseLanguageFiles(KDL_LANGUAGE_FOLDER);
    const auto start = Clock::now();
    const test_support::ReportFiles files = test_support::MakeReport(request, mdb, folder);
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("%s: %.2f s (%.2f MB text, %.2f MB workbook); peak memory %.0f MB\n", label.c_str(), seconds,
                std::filesystem::file_size(files.txt) / kMegabyte, std::filesystem::file_size(files.xls) / kMegabyte,
                usage.ru_maxrss / 1024.0);
    std::filesystem::remove_all(folder);
    return true;
  });
}

}  // namespace kdl_bench
