/*
 * Creates a new T for each request and passes it out through the interface asked for. The factory
 * counts as a live object of the module from its constructor to its destructor.
 */
#pragma once
// The class factory of one class: makes new objects of T, which starts with one reference.
#include <new>

#include "com/module.h"
#include "com/single_interface_object.h"
#include "com/unknown.h"

namespace com {

template <typename T>
class ClassFactory final : public SingleInterfaceObject<ClassFactory<T>, IClassFactory, IID_IClassFactory> {
 public:
  ClassFactory() { ModuleAddRef(); }

  HRESULT CreateInstance(IUnknown* outer, REFIID riid, void** ppv) override {
    if (!ppv) return E_POINTER;
    *ppv = nullptr;
    if (outer) return CLASS_E_NOAGGREGATION;
    T* object = new (std::nothrow) T;
    if (!object) return E_OUTOFMEMORY;
    const HRESULT hr = object->QueryInterface(riid, ppv);
    // Drops the starting reference: after a successful query the caller's reference keeps the
    // object, after a failed one this deletes it.
    object->Release();
    return hr;
  }
  HRESULT LockServer(BOOL lock) override {
    if (lock) {
      ModuleLock();
      return S_OK;
    }
    return ModuleUnlock() ? S_OK : E_UNEXPECTED;
  }

 private:
  // The base's Release deletes the factory as its derived type, which needs access to the private
  // destructor.
  friend SingleInterfaceObject<ClassFactory<T>, IClassFactory, IID_IClassFactory>;
  ~ClassFactory() { ModuleRelease(); }
};

}  // namespace com
