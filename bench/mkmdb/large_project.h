#pragma once
// The large generated project that performance work runs on: by default 30 target languages,
// 300 components and 30 files per component (270,000 language files, each with its analysis).
// Other benchmarks link kdl_large_project and call WriteLargeProject (see docs/mkmdb.md).
#include <filesystem>
#include <string>

namespace kdl_bench {

struct LargeProjectSize {
  int target_languages = 30;
  int components = 300;
  int files_per_component = 30;
};

// The description (over the shared schema). The figures are plausible and the same on every
// run: files get seeded pseudo-random figures, components and languages their sums.
std::string LargeProjectDescription(const LargeProjectSize& size);

// Writes the project database to `mdb` (password "bench").
void WriteLargeProject(const LargeProjectSize& size, const std::filesystem::path& mdb);

// The command line of a benchmark on the large project:
//   [--languages N] [--components N] [--files N] [--keep FILE.mdb]
struct LargeProjectOptions {
  LargeProjectSize size;
  std::filesystem::path keep;  // empty: the database is removed after the run
};
// False for an unknown option, a missing value or a size below 1.
bool ParseLargeProjectOptions(int argc, char** argv, LargeProjectOptions& options);

}  // namespace kdl_bench
