#pragma once
// Host side: make an object of a registered class, as a host finds it through the registry:
// ProgID -> class identifier -> server library -> DllGetClassObject -> CreateInstance.
// Server libraries stay loaded for the life of the process.
#include <string_view>

#include "com/ptr.h"
#include "com/unknown.h"
#include "win/registry_store.h"

namespace com {

// Throws ComError with the failing step's result and a description.
ComPtr<IUnknown> CreateObject(std::string_view prog_id, REFIID iid, const win::RegistryStore& registry);

template <typename Interface>
ComPtr<Interface> CreateObjectAs(std::string_view prog_id, REFIID iid,
                                 const win::RegistryStore& registry = win::RegistryStore()) {
  return ComPtr<Interface>::Attach(reinterpret_cast<Interface*>(CreateObject(prog_id, iid, registry).Detach()));
}

}  // namespace com
