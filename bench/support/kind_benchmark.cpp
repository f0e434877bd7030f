/*
 * Generates a project once, then times two reports over that same file, the second reusing the
 * first's request with a deeper level, a language and a list of components. Generation and reports
 * each go through InChild, so this process stays small and only learns whether they succeeded. The
 * work folder carries the process ID, which keeps concurrent runs apart.
 */
#include "kind_benchmark.h"

#include <unistd.h>

#include <cstdio>
#include <filesystem>

#include "large_project.h"
#include "report_request.h"
#include "timed_report.h"

namespace kdl_bench {

int TimeKindOnLargeProject(int argc, char** argv, const std::string& program, service::ReportKind kind,
                           const std::string& component_label) {
  namespace fs = std::filesystem;
  constexpr double kMegabyte = 1024.0 * 1024.0;
  LargeProjectOptions options;
  if (!ParseLargeProjectOptions(argc, argv, options)) {
    std::fprintf(stderr, "usage: %s [--languages N] [--components N] [--files N] [--keep FILE.mdb]\n",
                 program.c_str());
    return 2;
  }
  const LargeProjectSize& size = options.size;
  const fs::path work = fs::temp_directory_path() / (program + "-" + std::to_string(getpid()));
  fs::create_directories(work);
  const fs::path mdb = options.keep.empty() ? work / "large-project.mdb" : options.keep;
  // Children forked later start from this process's memory, so generating here would inflate the
  // peaks they report.
  if (!InChild(program, [&] {
        WriteLargeProject(size, mdb);
        return true;
      }))
    return 1;
  std::printf("project: %d target languages, %d components, %d files per component (%.0f MB)\n",
              size.target_languages, size.components, size.files_per_component, fs::file_size(mdb) / kMegabyte);

  test_support::HostRequest request;
  request.kind = kind;
  request.password = "bench";
  request.level = 1;
  bool ok = TimeReport(program, "project level", request, mdb, work);

  request.level = 3;
  request.lang_id = "1031";  // the generator's first target language
  char component[16];
  for (int c = 1; c <= size.components; ++c) {
    std::snprintf(component, sizeof component, "C%04d", c);
    request.ids.emplace_back(component);
  }
  // &= rather than && lets this report run even when the project-level one failed.
  ok &= TimeReport(program, component_label, request, mdb, work);

  if (options.keep.empty()) fs::remove(mdb);
  fs::remove_all(work);
  return ok ? 0 : 1;
}

}  // namespace kdl_bench
