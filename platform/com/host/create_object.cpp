/*
 * Turns a ProgID into a live object. The registry record gives the class identifier and the
 * library, LoadServer opens that library or reuses its handle, and the factory from the library's
 * exported function makes the object. A step that fails here throws ComError, and the ComPtr
 * holders release what was already obtained.
 */
#include "com/create_object.h"

#include <dlfcn.h>

#include <map>
#include <mutex>
#include <string>

#include "com/error.h"
#include "com/registration.h"

namespace com {
namespace {

// Loaded server libraries by path; never closed, since objects from them may still live.
void* LoadServer(const std::filesystem::path& library) {
  static std::mutex mutex;
  static std::map<std::string, void*> loaded;
  std::lock_guard lock(mutex);
  // Inserts a null entry for a path not seen before. The reference points into the map, so
  // assigning to it below stores the handle for later calls.
  auto& handle = loaded[library.string()];
  if (!handle) {
    handle = ::dlopen(library.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
      const char* why = ::dlerror();
      // From here on handle refers to an erased entry and must not be used.
      loaded.erase(library.string());
      throw ComError(E_FAIL, "cannot load the server library " + library.string() + ": " + (why ? why : "unknown"));
    }
  }
  return handle;
}

}  // namespace

ComPtr<IUnknown> CreateObject(std::string_view prog_id, REFIID iid, const win::RegistryStore& registry) {
  const ClassRecord record = FindClassRecord(registry.Read(), prog_id);
  void* server = LoadServer(record.library);
  auto get_class_object = reinterpret_cast<DllGetClassObjectFunction>(::dlsym(server, "DllGetClassObject"));
  if (!get_class_object) {
    throw ComError(E_FAIL, record.library.string() + " has no DllGetClassObject");
  }
  ComPtr<IClassFactory> factory;
  HRESULT hr = get_class_object(record.clsid, IID_IClassFactory, factory.OutVoid());
  if (FAILED(hr)) throw ComError(hr, "the server of " + std::string(prog_id) + " has no class factory for it");
  ComPtr<IUnknown> object;
  hr = factory->CreateInstance(nullptr, iid, object.OutVoid());
  if (FAILED(hr)) throw ComError(hr, "cannot create " + std::string(prog_id));
  return object;
}

}  // namespace com
