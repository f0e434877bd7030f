#pragma once
// The built language files as the captions' source for every test of a program:
//   ::testing::AddGlobalTestEnvironment(new test_support::BuiltLanguageFiles(KDL_LANGUAGE_FOLDER));
#include <gtest/gtest.h>

#include <filesystem>

namespace test_support {

class BuiltLanguageFiles : public ::testing::Environment {
 public:
  explicit BuiltLanguageFiles(std::filesystem::path language_folder) : folder_(std::move(language_folder)) {}
  void SetUp() override;
  void TearDown() override;

 private:
  std::filesystem::path folder_;
};

}  // namespace test_support
