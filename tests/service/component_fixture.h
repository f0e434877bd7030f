#pragma once
// The component as a host meets it: loaded with dlopen only, registered into a registry file of
// the test's own (KDL_REGISTRY), objects created from the ProgID through that record.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "com/unknown.h"
#include "win/registry_store.h"

namespace testing_component {

struct Exports {
  DllRegisterServerFunction register_server = nullptr;
  DllUnregisterServerFunction unregister_server = nullptr;
  DllGetClassObjectFunction get_class_object = nullptr;
  DllCanUnloadNowFunction can_unload_now = nullptr;
};

class ComponentTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  std::string RegistryText() const;
  win::RegistryStore Registry() const { return win::RegistryStore(registry_file_); }

  Exports dll;
  std::filesystem::path folder_;
  std::filesystem::path registry_file_;
  std::filesystem::path output_folder_;

 private:
  void* library_ = nullptr;
};

}  // namespace testing_component
