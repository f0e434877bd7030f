// Times the database layer on the large generated project: the first load of the file, then the
// per-row statement the reports run most (the file rows of one component), each with its own
// connection, as the layouts open them.
//   bench_ado [--languages N] [--components N] [--files N] [--rounds N] [--mdb FILE.mdb]
// Without --mdb the project is generated first (defaults: 30 languages, 300 components, 30 files).
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "ado/ado.h"
#include "connect_string.h"
#include "large_project.h"
#include "shared/file_statements.h"

namespace {

using Clock = std::chrono::steady_clock;

// Keeps the fraction of a microsecond, so a batch time can be divided by its count without losing
// precision.
double Micros(Clock::duration d) { return std::chrono::duration<double, std::micro>(d).count(); }

int Usage() {
  std::fprintf(stderr,
               "usage: bench_ado [--languages N] [--components N] [--files N] [--rounds N] [--mdb FILE.mdb]\n");
  return 2;
}

// Supplies the keys the timed loop draws from. The values are turned to text and stored in the
// pairs, so the list stays usable after this function's own connection and recordset are gone.
std::vector<std::pair<std::string, std::string>> LanguageComponents(const std::string& connect_string) {
  ado::Connection connection;
  connection.Open(connect_string);
  ado::Recordset rs;
  // MainProject joins without a key and only serves to exclude the source language. A pair
  // therefore comes back once per matching MainProject row; the generator writes a single one.
  rs.Open("select LangComp.LangID, LangComp.ComponentID from LangComp, MainProject "
          "where LangComp.IsActive=true and LangComp.LangID<>MainProject.SrcLanguageID",
          connection);
  std::vector<std::pair<std::string, std::string>> keys;
  for (; !rs.IsEof(); rs.MoveNext()) {
    keys.emplace_back(common::ToText(rs.Fields("LangID").Value()), common::ToText(rs.Fields("ComponentID").Value()));
  }
  return keys;
}

}  // namespace

int main(int argc, char** argv) {
  kdl_bench::LargeProjectSize size;
  int rounds = 2000;
  std::filesystem::path mdb;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    // Options come in pairs of name and value, so a last argument with no partner ends in the
    // usage text, whatever its name.
    if (i + 1 >= argc) return Usage();
    const char* value = argv[++i];
    if (arg == "--languages") {
      size.target_languages = std::atoi(value);
    } else if (arg == "--components") {
      size.components = std::atoi(value);
    } else if (arg == "--files") {
      size.files_per_component = std::atoi(value);
    } else if (arg == "--rounds") {
      rounds = std::atoi(value);
    } else if (arg == "--mdb") {
      mdb = value;
    } else {
      return Usage();
    }
  }
  // The open time is divided by rounds further down. Text that is not a number becomes 0 in atoi
  // and is refused here as well.
  if (rounds < 1) return Usage();

  try {
    // Must be settled before mdb receives the temporary path, because the removal at the end
    // depends on it.
    const bool generated = mdb.empty();
    if (generated) {
      mdb = std::filesystem::temp_directory_path() / "bench-ado-large-project.mdb";
      kdl_bench::WriteLargeProject(size, mdb);
    }
    const std::string connect_string = service::BuildAdoConnectString(mdb.string(), "bench");

    // This has to be the first open of the file in the process; LanguageComponents opens it too
    // and so has to come later. The inner block destroys the connection before the clock is read,
    // so closing is part of the load time.
    const auto t0 = Clock::now();
    {
      ado::Connection first;
      first.Open(connect_string);
    }
    const auto load = Clock::now() - t0;

    const auto keys = LanguageComponents(connect_string);
    // With an empty list, keys.size() - 1 below would wrap around to the largest size_t and pick
    // would index outside the vector.
    if (keys.empty()) throw std::runtime_error("the project has no active language components");

    const auto t1 = Clock::now();
    for (int r = 0; r < rounds; ++r) {
      ado::Connection connection;
      connection.Open(connect_string);
    }
    // Dividing a duration by an int truncates to whole clock ticks, which is fine enough for a
    // figure printed in tenths of a microsecond.
    const auto open = (Clock::now() - t1) / rounds;

    // In batches, reporting the median batch: other work on the machine only lengthens batches.
    constexpr int kBatches = 9;
    // 2000 rounds give 222 statements per batch, 1998 in all. Fewer than 9 rounds still run one
    // statement per batch, so 9 in all.
    const int per_batch = std::max(1, rounds / kBatches);
    // The fixed seed gives the same sequence of keys on repeated runs over the same list, so that
    // timings can be compared.
    std::mt19937 rng(7);
    std::uniform_int_distribution<std::size_t> pick(0, keys.size() - 1);
    long long rows = 0;
    std::vector<double> batches;
    for (int b = 0; b < kBatches; ++b) {
      const auto start = Clock::now();
      for (int r = 0; r < per_batch; ++r) {
        const auto& [lang, component] = keys[pick(rng)];
        ado::Connection connection;
        connection.Open(connect_string);
        ado::Recordset rs;
        rs.Open(reports::shared::FileRowsOfComponent(lang, component), connection);
        for (; !rs.IsEof(); rs.MoveNext()) {
          // A row adds 1 for a WordCount that is not null and 1 for a field name that is not
          // empty, so 30 complete rows add 60. The printout halves the sum for that reason, and
          // printing it gives the reads a visible use.
          rows += !common::IsNull(rs.Fields("WordCount").Value()) + !rs.Fields("FileName").Name().empty();
        }
        rs.Close();
        connection.Close();
      }
      batches.push_back(Micros(Clock::now() - start) / per_batch);
    }
    std::sort(batches.begin(), batches.end());
    // After sorting, index 4 of the 9 batches is the median and the front is the fastest.
    const double per_row_statement = batches[kBatches / 2];

    std::printf("database: %s, %.1f MB\n", mdb.c_str(), std::filesystem::file_size(mdb) / (1024.0 * 1024.0));
    std::printf("first load: %.3f s\n", Micros(load) / 1e6);
    std::printf("open of the loaded file: %.1f us\n", Micros(open));
    // The 100 us target only chooses the wording; missing it does not change the exit code.
    std::printf("file rows of one component (open, statement, %.1f rows read, close): %.1f us median, %.1f us best%s\n",
                static_cast<double>(rows) / 2 / (per_batch * kBatches), per_row_statement, batches.front(),
                per_row_statement < 100 ? " (under the 100 us target)" : " (OVER the 100 us target)");
    // A file passed with --mdb belongs to the caller and stays.
    if (generated) std::filesystem::remove(mdb);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "bench_ado: %s\n", e.what());
    return 1;
  }
  return 0;
}
