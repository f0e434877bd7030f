#pragma once
// IUnknown for an object with one interface besides IUnknown: a counted reference, deleted
// when the last one goes.
#include <atomic>

#include "com/unknown.h"

namespace com {

template <typename Derived, typename Interface, const IID& kInterfaceId>
class SingleInterfaceObject : public Interface {
 public:
  HRESULT QueryInterface(REFIID riid, void** ppv) override {
    if (!ppv) return E_POINTER;
    if (riid == IID_IUnknown || riid == kInterfaceId) {
      *ppv = static_cast<Interface*>(this);
      AddRef();
      return S_OK;
    }
    *ppv = nullptr;
    return E_NOINTERFACE;
  }
  ULONG AddRef() override { return ++references_; }
  ULONG Release() override {
    const ULONG left = --references_;
    if (left == 0) delete static_cast<Derived*>(this);
    return left;
  }

 protected:
  ~SingleInterfaceObject() = default;

 private:
  std::atomic<ULONG> references_{1};
};

}  // namespace com
