/*
 * Locates the component's shared library and runs its registration exports. RegisterComponent and
 * UnregisterComponent differ only in the export name they hand to CallExport, which loads the
 * library, looks up the function and turns each failure into an exception.
 */
#include "component_library.h"

#include <dlfcn.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <string>

#include "com/unknown.h"
#include "install_layout.h"
#include "thread_error.h"

namespace host {
namespace {

void CallExport(const std::filesystem::path& component, const char* name) {
  // RTLD_NOW resolves the library's functions here, so a missing dependency shows up as a load
  // error rather than in the middle of registration.
  void* library = ::dlopen(component.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!library) {
    const char* why = ::dlerror();
    throw std::runtime_error("cannot load the component " + component.string() + ": " + (why ? why : "unknown"));
  }
  // The one function type serves both exports.
  const auto entry = reinterpret_cast<DllRegisterServerFunction>(::dlsym(library, name));
  if (!entry) throw std::runtime_error(component.string() + " has no " + name);
  const HRESULT result = entry();
  if (FAILED(result)) {
    char code[16];
    std::snprintf(code, sizeof code, "0x%08X", static_cast<unsigned>(result));
    const std::string reason = TakeErrorDescription();
    throw std::runtime_error(std::string(name) + " of " + component.string() + " failed (" + code + ")" +
                             (reason.empty() ? "" : ": " + reason));
  }
}

}  // namespace

std::filesystem::path ComponentLibraryPath() {
  // A variable that is set but empty counts as unset. A path given here is returned without
  // checking that it exists.
  if (const char* chosen = std::getenv("TALLYRA_COMPONENT"); chosen && *chosen) return chosen;
  if (auto beside = BesideOwnFolder("lib/libkdltallyra.so"); !beside.empty()) return beside;
  return KDL_COMPONENT_PATH;
}

std::filesystem::path HostStringTablePath(const std::filesystem::path& component) {
  // For lib/libkdltallyra.so this gives lib/Lng/Kdl4Win1033.lng.
  return component.parent_path() / "Lng" / "Kdl4Win1033.lng";
}

void RegisterComponent(const std::filesystem::path& component) { CallExport(component, "DllRegisterServer"); }
void UnregisterComponent(const std::filesystem::path& component) { CallExport(component, "DllUnregisterServer"); }

}  // namespace host
