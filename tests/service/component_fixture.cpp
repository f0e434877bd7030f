/*
 * Gives each test a temporary folder with its own registry file and a freshly opened component
 * library. KDL_REGISTRY is set before the library is loaded, so its code finds the test's file
 * from the start.
 */
#include "component_fixture.h"

#include <dlfcn.h>
#include <stdlib.h>

#include <fstream>
#include <sstream>

namespace testing_component {

void ComponentTest::SetUp() {
  // mkdtemp overwrites the X characters in place, so this must be a writable array.
  char pattern[] = "/tmp/kdl-component-XXXXXX";
  ASSERT_NE(::mkdtemp(pattern), nullptr);
  folder_ = pattern;
  registry_file_ = folder_ / "registry.reg";
  output_folder_ = folder_ / "out";
  std::filesystem::create_directories(output_folder_);
  ::setenv("KDL_REGISTRY", registry_file_.c_str(), 1);

  library_ = ::dlopen(KDL_COMPONENT_PATH, RTLD_NOW | RTLD_LOCAL);
  ASSERT_NE(library_, nullptr) << ::dlerror();
  dll.register_server = reinterpret_cast<DllRegisterServerFunction>(::dlsym(library_, "DllRegisterServer"));
  dll.unregister_server = reinterpret_cast<DllUnregisterServerFunction>(::dlsym(library_, "DllUnregisterServer"));
  dll.get_class_object = reinterpret_cast<DllGetClassObjectFunction>(::dlsym(library_, "DllGetClassObject"));
  dll.can_unload_now = reinterpret_cast<DllCanUnloadNowFunction>(::dlsym(library_, "DllCanUnloadNow"));
  ASSERT_TRUE(dll.register_server && dll.unregister_server && dll.get_class_object && dll.can_unload_now);
}

void ComponentTest::TearDown() {
  // TearDown also runs after a failed assertion in SetUp, when the library may not have been
  // opened.
  if (library_) ::dlclose(library_);
  ::unsetenv("KDL_REGISTRY");
  std::filesystem::remove_all(folder_);
}

std::string ComponentTest::RegistryText() const {
  // A file that does not exist reads as empty text.
  std::ifstream in(registry_file_, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace testing_component
