#pragma once
#include <filesystem>
#include <string>

namespace test_support {

// The executable `program` in the first folder of PATH that has it; empty when none does.
std::filesystem::path FindOnPath(const std::string& program);

}  // namespace test_support
