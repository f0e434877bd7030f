// The exports of the component, the only symbols the library shows: the four of an in-process
// server and the two of host_exports.h.
#include <dlfcn.h>
#include <limits.h>
#include <stdlib.h>

#include <filesystem>
#include <new>
#include <stdexcept>
#include <string>

#include "com/class_factory.h"
#include "com/error.h"
#include "com/module.h"
#include "host_exports.h"
#include "reporting/report_files.h"
#include "requests.h"
#include "tallyra.h"
#include "tallyra_interface.h"
#include "tallyra_registration.h"
#include "tallyra_type_library.h"
#include "win/registry_store.h"

#define KDL_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

// The absolute path of this library as it was loaded.
std::filesystem::path LoadedLibraryPath() {
  // dladdr looks up the library that contains this very function, so the result is the component's
  // file and not the host program's.
  Dl_info info{};
  if (!::dladdr(reinterpret_cast<void*>(&LoadedLibraryPath), &info) || !info.dli_fname) {
    throw std::runtime_error("cannot find the path of the component library");
  }
  // The loader may know the library by a relative path or a symbolic link; realpath turns either
  // into the absolute path of the real file.
  char resolved[PATH_MAX];
  if (!::realpath(info.dli_fname, resolved)) {
    throw std::runtime_error(std::string("cannot resolve the path of the component library ") + info.dli_fname);
  }
  return resolved;
}

// Runs one edit of the registry and reduces the outcome to two codes: every failure becomes
// SELFREG_E_CLASS, every success code S_OK.
template <typename Edit>
HRESULT EditRegistry(Edit&& edit) noexcept {
  const HRESULT hr = com::Guarded(service::kTallyraErrorSource, GUID_NULL, [&] { win::RegistryStore().Edit(edit); });
  return FAILED(hr) ? SELFREG_E_CLASS : S_OK;
}

}  // namespace

KDL_EXPORT HRESULT DllRegisterServer() {
  std::filesystem::path library;
  // An exception must not leave a C export, so a failed path lookup ends here, before the registry
  // is touched.
  try {
    library = LoadedLibraryPath();
  } catch (...) {
    com::FailureFromException(service::kTallyraErrorSource, GUID_NULL);
    return SELFREG_E_CLASS;
  }
  const com::ServerRegistration registration = service::TallyraRegistration(library);
  return EditRegistry([&](win::RegistryTree& tree) { com::WriteRegistration(tree, registration); });
}

// Builds the registration with an empty path, so removal does not depend on finding the library
// file.
KDL_EXPORT HRESULT DllUnregisterServer() {
  const com::ServerRegistration registration = service::TallyraRegistration({});
  return EditRegistry([&](win::RegistryTree& tree) { com::RemoveRegistration(tree, registration); });
}

KDL_EXPORT HRESULT DllGetClassObject(REFCLSID rclsid, REFIID riid, void** ppv) {
  if (!ppv) return E_POINTER;
  *ppv = nullptr;
  if (rclsid != service::CLSID_Tallyra) return CLASS_E_CLASSNOTAVAILABLE;
  auto* factory = new (std::nothrow) com::ClassFactory<service::Tallyra>;
  if (!factory) return E_OUTOFMEMORY;
  const HRESULT hr = factory->QueryInterface(riid, ppv);
  // Drops the reference held since creation: after a successful query the caller's reference keeps
  // the factory alive, after a failed one this frees it.
  factory->Release();
  return hr;
}

KDL_EXPORT HRESULT DllCanUnloadNow() { return com::ModuleReferences() == 0 ? S_OK : S_FALSE; }

KDL_EXPORT void KdlTallyraReportFiles(KdlReportFileCallback each, void* context) {
  if (!each) return;
  // The pointer is lent for the call; a host that needs the path later copies it.
  for (const std::string& path : service::LastReportFiles()) each(path.c_str(), context);
}

// May run inside a signal handler, so nothing that allocates memory or takes a lock may be added
// here.
KDL_EXPORT void KdlTallyraRemovePendingFiles(void) { reporting::RemovePendingTemporaryFiles(); }
