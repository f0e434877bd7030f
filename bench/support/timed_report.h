#pragma once
// Times one report of the large generated project in a process of its own, so that its peak
// memory (getrusage) is its alone, and prints "LABEL: S s (T MB text, W MB workbook); peak
// memory M MB".
#include <filesystem>
#include <functional>
#include <string>

#include "report_request.h"

namespace kdl_bench {

// Runs `job` in a child process; whether it exited with 0. What it throws is printed after
// `program`: and counts as a failure.
bool InChild(const std::string& program, const std::function<bool()>& job);

// Makes the report of `request` over `mdb` in a folder under `work` (removed afterwards).
bool TimeReport(const std::string& program, const std::string& label, const test_support::HostRequest& request,
                const std::filesystem::path& mdb, const std::filesystem::path& work);

}  // namespace kdl_bench
