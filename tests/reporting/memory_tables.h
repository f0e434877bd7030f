#pragma once
// Tables for the in-memory data provider of the tests.
#include <string>
#include <vector>

#include "reporting/memory_data_provider.h"

namespace reporting_test {

// One column of the given values, one row each.
reporting::MemoryTable OneColumn(const std::string& column, const std::vector<common::Value>& values);
// `count` rows of the column Line: "L0", "L1", ...
reporting::MemoryTable Lines(int count);

}  // namespace reporting_test
