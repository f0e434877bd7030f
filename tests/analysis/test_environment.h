#pragma once
// What the analysis tests share: the built language files as the captions' source (set up for
// every test program that links this), and the fixture databases.
#include <filesystem>
#include <string>

namespace analysis_test {

// A fixture database built from tests/analysis/fixtures/<name>.desc.
std::filesystem::path FixtureDatabase(const std::string& name);
// Its description.
std::filesystem::path FixtureDescription(const std::string& name);

}  // namespace analysis_test
