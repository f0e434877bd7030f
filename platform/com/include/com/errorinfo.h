/*
 * Splits an error object into a writing and a reading side. The failing code fills in the
 * ICreateErrorInfo from CreateErrorInfo, queries it for IErrorInfo and gives that to SetErrorInfo;
 * the caller reads it through the getters.
 */
#pragma once
// The error object: a failing call leaves one on its thread (SetErrorInfo), the caller takes it
// (GetErrorInfo, which also clears the thread's slot).
#include "com/api.h"
#include "com/types.h"
#include "com/unknown.h"

inline constexpr IID IID_IErrorInfo = {0x1CF2B120, 0x547D, 0x101B, {0x8E, 0x65, 0x08, 0x00, 0x2B, 0x2B, 0xD1, 0x19}};
inline constexpr IID IID_ICreateErrorInfo = {0x22F03340, 0x547D, 0x101B, {0x8E, 0x65, 0x08, 0x00, 0x2B, 0x2B, 0xD1, 0x19}};
inline constexpr IID IID_ISupportErrorInfo = {0xDF0B3D60, 0x548F, 0x101B, {0x8E, 0x65, 0x08, 0x00, 0x2B, 0x2B, 0xD1, 0x19}};

class IErrorInfo : public IUnknown {
 public:
  virtual HRESULT GetGUID(GUID* pGUID) = 0;
  virtual HRESULT GetSource(BSTR* pBstrSource) = 0;
  virtual HRESULT GetDescription(BSTR* pBstrDescription) = 0;
  virtual HRESULT GetHelpFile(BSTR* pBstrHelpFile) = 0;
  virtual HRESULT GetHelpContext(DWORD* pdwHelpContext) = 0;

 protected:
  // Protected, so an object ends through Release and not through delete on an interface pointer.
  // It is not virtual, because a virtual destructor would add entries to the vtable that binary
  // callers rely on.
  ~IErrorInfo() = default;
};

class ICreateErrorInfo : public IUnknown {
 public:
  virtual HRESULT SetGUID(REFGUID rguid) = 0;
  virtual HRESULT SetSource(LPOLESTR szSource) = 0;
  virtual HRESULT SetDescription(LPOLESTR szDescription) = 0;
  virtual HRESULT SetHelpFile(LPOLESTR szHelpFile) = 0;
  virtual HRESULT SetHelpContext(DWORD dwHelpContext) = 0;

 protected:
  ~ICreateErrorInfo() = default;
};

class ISupportErrorInfo : public IUnknown {
 public:
  // The answer is S_OK for yes and S_FALSE for no. Both are success codes, so compare with S_OK
  // instead of testing FAILED.
  virtual HRESULT InterfaceSupportsErrorInfo(REFIID riid) = 0;

 protected:
  ~ISupportErrorInfo() = default;
};

// A null perrinfo clears the slot, as Guarded does before it runs a body, so that an old error is
// not taken for a new one.
KDL_AUTOMATION_API HRESULT SetErrorInfo(ULONG dwReserved, IErrorInfo* perrinfo);
KDL_AUTOMATION_API HRESULT GetErrorInfo(ULONG dwReserved, IErrorInfo** pperrinfo);
KDL_AUTOMATION_API HRESULT CreateErrorInfo(ICreateErrorInfo** pperrinfo);
