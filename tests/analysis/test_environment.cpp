/*
 * Registers the language files as a global test environment during start-up and builds fixture
 * paths from folders fixed at compile time.
 */
#include "test_environment.h"

#include <gtest/gtest.h>

#include "language_files_environment.h"

namespace analysis_test {
namespace {

// GoogleTest owns and deletes the environment; the variable is there just to have its initializer
// run.
[[maybe_unused]] ::testing::Environment* const kLanguageFiles =
    ::testing::AddGlobalTestEnvironment(new test_support::BuiltLanguageFiles(KDL_LANGUAGE_FOLDER));

}  // namespace

std::filesystem::path FixtureDatabase(const std::string& name) {
  return std::filesystem::path(KDL_FIXTURE_FOLDER) / (name + ".mdb");
}

std::filesystem::path FixtureDescription(const std::string& name) {
  return std::filesystem::path(KDL_FIXTURE_SOURCE_FOLDER) / (name + ".desc");
}

}  // namespace analysis_test
