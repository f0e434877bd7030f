#pragma once
// Times one report of the large generated project in a process of its own, so that its peak
// memory (getrusage) is its alone, and prints "LABEL: S s (T MB text, W MB workbook); peak
// memory M MB", with the time of mdb-export of the same file and the ratio where given.
#include <filesystem>
#include <functional>
#include <string>

#include "report_request.h"

namespace kdl_bench {

// Runs `job` in a child process; whether it exited with 0. What it throws is printed after
// `program`: and counts as a failure.
bool InChild(const std::string& program, const std::function<bool()>& job);

// The wall time of mdb-export of all eight project tables of `mdb`; negative when it failed.
double TimeMdbExport(const std::string& program, const std::filesystem::path& mdb);

struct ReportComparison {
  double export_seconds = -1;      // from TimeMdbExport in the same run; negative: not printed
  std::filesystem::path keep_in;   // where the two report files are kept; empty: removed
};

// Makes the report of `request` over `mdb` in a folder under `work` (removed afterwards).
bool TimeReport(const std::string& program, const std::string& label, const test_support::HostRequest& request,
                const std::filesystem::path& mdb, const std::filesystem::path& work,
                const ReportComparison& comparison = {});

}  // namespace kdl_bench
