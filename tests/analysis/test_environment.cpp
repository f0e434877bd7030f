#include "test_environment.h"

#include <gtest/gtest.h>

#include "analysis_request.h"
#include "com/host_slots.h"
#include "win/component.h"

namespace analysis_test {
namespace {

class BuiltLanguageFiles : public ::testing::Environment {
  void SetUp() override { UseLanguageFiles(KDL_LANGUAGE_FOLDER); }
  void TearDown() override {
    KdlSetHostResourcePath(nullptr);
    win::SetComponentFolderForTesting(std::nullopt);
  }
};
[[maybe_unused]] ::testing::Environment* const kLanguageFiles =
    ::testing::AddGlobalTestEnvironment(new BuiltLanguageFiles);

}  // namespace

std::filesystem::path FixtureDatabase(const std::string& name) {
  return std::filesystem::path(KDL_FIXTURE_FOLDER) / (name + ".mdb");
}

std::filesystem::path FixtureDescription(const std::string& name) {
  return std::filesystem::path(KDL_FIXTURE_SOURCE_FOLDER) / (name + ".desc");
}

}  // namespace analysis_test
