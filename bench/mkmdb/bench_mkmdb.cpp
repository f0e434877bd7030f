// Times the writing of the large generated project.
//   bench_mkmdb [--languages N] [--components N] [--files N] [--keep FILE.mdb]
// Defaults: 30 target languages, 300 components, 30 files per component.
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>

#include "large_project.h"
#include "mkmdb/mkmdb.h"

namespace {

double Seconds(std::chrono::steady_clock::duration d) { return std::chrono::duration<double>(d).count(); }

int Usage() {
  std::fprintf(stderr, "usage: bench_mkmdb [--languages N] [--components N] [--files N] [--keep FILE.mdb]\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  kdl_bench::LargeProjectOptions options;
  if (!kdl_bench::ParseLargeProjectOptions(argc, argv, options)) return Usage();
  const kdl_bench::LargeProjectSize& size = options.size;
  const std::filesystem::path& keep = options.keep;

  // Two stages are timed separately: t0 to t1 builds the description in memory, t1 to t2 turns it
  // into the database file.
  const auto t0 = std::chrono::steady_clock::now();
  const std::string description = kdl_bench::LargeProjectDescription(size);
  const auto t1 = std::chrono::steady_clock::now();
  const std::filesystem::path mdb =
      keep.empty() ? std::filesystem::temp_directory_path() / "bench-mkmdb-large-project.mdb" : keep;
  try {
    mkmdb::WriteDatabase(description, mdb);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "bench_mkmdb: %s\n", e.what());
    return 1;
  }
  const auto t2 = std::chrono::steady_clock::now();

  // The cast comes first so that the whole product is computed in 64 bits; the defaults give 30 *
  // 300 * 30 = 270,000.
  const long long language_files =
      static_cast<long long>(size.target_languages) * size.components * size.files_per_component;
  const double mb = 1024.0 * 1024.0;
  std::printf("project: %d target languages, %d components, %d files per component\n", size.target_languages,
              size.components, size.files_per_component);
  std::printf("language-file rows: %lld (each with an analysis row)\n", language_files);
  std::printf("description: %.1f MB generated in %.2f s\n", description.size() / mb, Seconds(t1 - t0));
  // The rate counts language files alone, although the same time also covers the component and
  // language rows and their analyses. The file size has to be read before the removal below.
  std::printf("database: %.1f MB written in %.2f s (%.0f language files/s)\n", std::filesystem::file_size(mdb) / mb,
              Seconds(t2 - t1), language_files / Seconds(t2 - t1));
  // A path given with --keep is left in place; otherwise the database goes to the temporary folder
  // and is deleted here.
  if (keep.empty()) std::filesystem::remove(mdb);
  return 0;
}
