// Times the status report of the large generated project: the project-level report (one block
// per language and component, each with its own total look-up) and the component-level report of
// every component of one language. Each report runs in a process of its own, so that its peak
// memory (getrusage) is its alone.
//   bench_status [--languages N] [--components N] [--files N] [--keep FILE.mdb]
// Defaults: 30 target languages, 300 components, 30 files per component.
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>

#include "large_project.h"
#include "report_request.h"

namespace {

using Clock = std::chrono::steady_clock;
namespace fs = std::filesystem;
constexpr double kMegabyte = 1024.0 * 1024.0;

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
      std::fprintf(stderr, "bench_status: %s\n", e.what());
    }
    std::fflush(stdout);
    _exit(code);
  }
  int status = 0;
  return waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

bool TimeReport(const std::string& label, const test_support::HostRequest& request, const fs::path& mdb,
                const fs::path& work) {
  return InChild([&] {
    const fs::path folder = work / "report";
    fs::create_directories(folder);
    test_support::UseLanguageFiles(KDL_LANGUAGE_FOLDER);
    const auto start = Clock::now();
    const test_support::ReportFiles files = test_support::MakeReport(request, mdb, folder);
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("%s: %.2f s (%.2f MB text, %.2f MB workbook); peak memory %.0f MB\n", label.c_str(), seconds,
                fs::file_size(files.txt) / kMegabyte, fs::file_size(files.xls) / kMegabyte,
                usage.ru_maxrss / 1024.0);
    fs::remove_all(folder);
    return true;
  });
}

}  // namespace

int main(int argc, char** argv) {
  kdl_bench::LargeProjectOptions options;
  if (!kdl_bench::ParseLargeProjectOptions(argc, argv, options)) {
    std::fprintf(stderr, "usage: bench_status [--languages N] [--components N] [--files N] [--keep FILE.mdb]\n");
    return 2;
  }
  const kdl_bench::LargeProjectSize& size = options.size;
  const fs::path work = fs::temp_directory_path() / ("bench-status-" + std::to_string(getpid()));
  fs::create_directories(work);
  const fs::path mdb = options.keep.empty() ? work / "large-project.mdb" : options.keep;
  if (!InChild([&] {
        kdl_bench::WriteLargeProject(size, mdb);
        return true;
      }))
    return 1;
  std::printf("project: %d target languages, %d components, %d files per component (%.0f MB)\n",
              size.target_languages, size.components, size.files_per_component, fs::file_size(mdb) / kMegabyte);

  test_support::HostRequest request;
  request.kind = service::ReportKind::Status;
  request.password = "bench";
  request.level = 1;
  bool ok = TimeReport("project level", request, mdb, work);

  request.level = 3;
  request.lang_id = "1031";  // the generator's first target language
  char component[16];
  for (int c = 1; c <= size.components; ++c) {
    std::snprintf(component, sizeof component, "C%04d", c);
    request.ids.emplace_back(component);
  }
  ok &= TimeReport("component level, every component of 1031", request, mdb, work);

  if (options.keep.empty()) fs::remove(mdb);
  fs::remove_all(work);
  return ok ? 0 : 1;
}
