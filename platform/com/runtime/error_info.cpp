/*
 * Passes error details from a failing call to its caller through one slot per thread. A callee
 * gets an object from CreateErrorInfo, fills it through ICreateErrorInfo, asks it for IErrorInfo
 * and stores that with SetErrorInfo; the caller, on the same thread, takes it with GetErrorInfo,
 * which empties the slot. Reference counts decide the object's lifetime, and the slot holds one
 * reference of its own.
 */
#include "com/errorinfo.h"

#include <atomic>
#include <new>
#include <string>
#include <utility>

#include "com/bstr.h"

namespace {

class ErrorObject final : public IErrorInfo, public ICreateErrorInfo {
 public:
  // IID_IUnknown is answered with the IErrorInfo base, so each query for it yields the same
  // pointer, which COM uses as the object's identity.
  HRESULT QueryInterface(REFIID riid, void** ppv) override {
    if (!ppv) return E_POINTER;
    if (riid == IID_IUnknown || riid == IID_IErrorInfo) {
      *ppv = static_cast<IErrorInfo*>(this);
    } else if (riid == IID_ICreateErrorInfo) {
      *ppv = static_cast<ICreateErrorInfo*>(this);
    } else {
      *ppv = nullptr;
      return E_NOINTERFACE;
    }
    AddRef();
    return S_OK;
  }
  ULONG AddRef() override { return ++references_; }
  ULONG Release() override {
    // The new count is kept in a local because the object may be gone by the return.
    const ULONG left = --references_;
    if (left == 0) delete this;
    return left;
  }

  HRESULT GetGUID(GUID* pGUID) override {
    if (!pGUID) return E_INVALIDARG;
    *pGUID = guid_;
    return S_OK;
  }
  HRESULT GetSource(BSTR* out) override { return Hand(source_, out); }
  HRESULT GetDescription(BSTR* out) override { return Hand(description_, out); }
  HRESULT GetHelpFile(BSTR* out) override { return Hand(help_file_, out); }
  HRESULT GetHelpContext(DWORD* out) override {
    if (!out) return E_INVALIDARG;
    *out = help_context_;
    return S_OK;
  }

  HRESULT SetGUID(REFGUID rguid) override {
    guid_ = rguid;
    return S_OK;
  }
  HRESULT SetSource(LPOLESTR s) override { return Keep(source_, s); }
  HRESULT SetDescription(LPOLESTR s) override { return Keep(description_, s); }
  HRESULT SetHelpFile(LPOLESTR s) override { return Keep(help_file_, s); }
  HRESULT SetHelpContext(DWORD c) override {
    help_context_ = c;
    return S_OK;
  }

 private:
  static HRESULT Hand(const std::u16string& text, BSTR* out) {
    if (!out) return E_INVALIDARG;
    *out = SysAllocStringLen(text.data(), static_cast<UINT>(text.size()));
    return *out ? S_OK : E_OUTOFMEMORY;
  }
  // A null string clears the field; otherwise copying stops at the first zero character.
  static HRESULT Keep(std::u16string& field, LPOLESTR s) {
    field = s ? std::u16string(s) : std::u16string();
    return S_OK;
  }

  // Starts at one, the reference CreateErrorInfo hands to its caller.
  std::atomic<ULONG> references_{1};
  GUID guid_ = GUID_NULL;
  std::u16string source_;
  std::u16string description_;
  std::u16string help_file_;
  DWORD help_context_ = 0;
};

// The thread's current error object; released when the thread ends.
struct ThreadErrorSlot {
  IErrorInfo* info = nullptr;
  ~ThreadErrorSlot() {
    if (info) info->Release();
  }
};

ThreadErrorSlot& Slot() {
  thread_local ThreadErrorSlot slot;
  return slot;
}

}  // namespace

HRESULT SetErrorInfo(ULONG, IErrorInfo* perrinfo) {
  // The new reference is taken before the old one is dropped, so setting the object already in the
  // slot cannot destroy it.
  if (perrinfo) perrinfo->AddRef();
  IErrorInfo* old = std::exchange(Slot().info, perrinfo);
  if (old) old->Release();
  return S_OK;
}

// Moves the slot's reference to the caller, who must release it; a second call in a row finds
// nothing and gives S_FALSE.
HRESULT GetErrorInfo(ULONG, IErrorInfo** pperrinfo) {
  if (!pperrinfo) return E_INVALIDARG;
  *pperrinfo = std::exchange(Slot().info, nullptr);
  return *pperrinfo ? S_OK : S_FALSE;
}

HRESULT CreateErrorInfo(ICreateErrorInfo** pperrinfo) {
  if (!pperrinfo) return E_INVALIDARG;
  auto* object = new (std::nothrow) ErrorObject;
  *pperrinfo = object ? static_cast<ICreateErrorInfo*>(object) : nullptr;
  return object ? S_OK : E_OUTOFMEMORY;
}
