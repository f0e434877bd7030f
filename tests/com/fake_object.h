/*
 * Stands in for an object passed as an argument whose value is read through its default property.
 * A test creates it, hands it over, and can compare the reference count before and after.
 */
#pragma once
// A counted IDispatch whose default property (DISPID_VALUE) answers a fixed VARIANT, or fails.
#include <optional>

#include "com/dispatch.h"

namespace testing_com {

class FakeObject final : public IDispatch {
 public:
  // Without a value, reading the default property fails as well.
  explicit FakeObject(std::optional<VARIANT> default_value = std::nullopt) : default_value_(default_value) {}

  HRESULT QueryInterface(REFIID riid, void** ppv) override {
    if (riid == IID_IUnknown || riid == IID_IDispatch) {
      *ppv = static_cast<IDispatch*>(this);
      AddRef();
      return S_OK;
    }
    *ppv = nullptr;
    return E_NOINTERFACE;
  }
  ULONG AddRef() override { return ++references; }
  // Reaching 0 deletes nothing; the count is just a record.
  ULONG Release() override { return --references; }  // lives on the test's stack
  HRESULT GetTypeInfoCount(UINT* n) override {
    *n = 0;
    return S_OK;
  }
  HRESULT GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
  HRESULT GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return DISP_E_UNKNOWNNAME; }
  HRESULT Invoke(DISPID id, REFIID, LCID, WORD flags, DISPPARAMS*, VARIANT* result, EXCEPINFO*, UINT*) override {
    if (id != DISPID_VALUE || !(flags & DISPATCH_PROPERTYGET) || !default_value_) return DISP_E_MEMBERNOTFOUND;
    // The caller gets a copy of its own to clear, so repeated reads work.
    return VariantCopy(result, &*default_value_);
  }

  // Starts at 1 for the creator, so a balanced use ends at 1 again.
  ULONG references = 1;

 private:
  // A plain copy that is not cleared here: a string in it stays the test's to free, after the last
  // read.
  std::optional<VARIANT> default_value_;
};

}  // namespace testing_com
