#pragma once
// The class factory of one class: makes new objects of T, which starts with one reference.
#include <atomic>
#include <new>

#include "com/module.h"
#include "com/unknown.h"

namespace com {

template <typename T>
class ClassFactory final : public IClassFactory {
 public:
  ClassFactory() { ModuleAddRef(); }

  HRESULT QueryInterface(REFIID riid, void** ppv) override {
    if (!ppv) return E_POINTER;
    if (riid == IID_IUnknown || riid == IID_IClassFactory) {
      *ppv = static_cast<IClassFactory*>(this);
      AddRef();
      return S_OK;
    }
    *ppv = nullptr;
    return E_NOINTERFACE;
  }
  ULONG AddRef() override { return ++references_; }
  ULONG Release() override {
    const ULONG left = --references_;
    if (left == 0) delete this;
    return left;
  }

  HRESULT CreateInstance(IUnknown* outer, REFIID riid, void** ppv) override {
    if (!ppv) return E_POINTER;
    *ppv = nullptr;
    if (outer) return CLASS_E_NOAGGREGATION;
    T* object = new (std::nothrow) T;
    if (!object) return E_OUTOFMEMORY;
    const HRESULT hr = object->QueryInterface(riid, ppv);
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
  ~ClassFactory() { ModuleRelease(); }
  std::atomic<ULONG> references_{1};
};

}  // namespace com
