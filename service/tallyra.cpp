#include "tallyra.h"

#include "com/bstr_util.h"
#include "com/error.h"
#include "com/module.h"
#include "com/type_library.h"
#include "connect_string.h"
#include "localise.h"
#include "report_font.h"
#include "tallyra_type_library.h"
#include "tly_globals.h"

namespace service {
namespace {

// A member whose body lands with a later part of the component.
[[noreturn]] void NotAvailableYet(const char* member) {
  throw com::ComError(E_NOTIMPL, std::string(member) + " is not available in this version of the component");
}

template <typename T>
T& Out(T* result) {
  if (!result) throw com::ComError(E_POINTER, "no place for the result");
  return *result;
}

}  // namespace

Tallyra::Tallyra() { com::ModuleAddRef(); }
Tallyra::~Tallyra() { com::ModuleRelease(); }

template <typename Body>
HRESULT Tallyra::Run(Body&& body) {
  return com::Guarded(kTallyraErrorSource, IID__Tallyra, std::forward<Body>(body));
}

HRESULT Tallyra::QueryInterface(REFIID riid, void** ppv) {
  if (!ppv) return E_POINTER;
  if (riid == IID_IUnknown || riid == IID_IDispatch || riid == IID__Tallyra) {
    *ppv = static_cast<_Tallyra*>(this);
  } else if (riid == IID_ISupportErrorInfo) {
    *ppv = static_cast<ISupportErrorInfo*>(this);
  } else {
    *ppv = nullptr;
    return E_NOINTERFACE;
  }
  AddRef();
  return S_OK;
}

ULONG Tallyra::AddRef() { return ++references_; }

ULONG Tallyra::Release() {
  const ULONG left = --references_;
  if (left == 0) delete this;
  return left;
}

HRESULT Tallyra::GetTypeInfoCount(UINT* pctinfo) {
  if (!pctinfo) return E_POINTER;
  *pctinfo = 1;
  return S_OK;
}

HRESULT Tallyra::GetTypeInfo(UINT iTInfo, LCID, ITypeInfo** ppTInfo) {
  if (!ppTInfo) return E_POINTER;
  *ppTInfo = nullptr;
  if (iTInfo != 0) return DISP_E_BADINDEX;
  try {
    *ppTInfo = com::InterfaceTypeInfo(TallyraLibraryDescription()).Detach();
  } catch (const std::bad_alloc&) {
    return E_OUTOFMEMORY;
  }
  return *ppTInfo ? S_OK : E_FAIL;
}

HRESULT Tallyra::GetIDsOfNames(REFIID riid, LPOLESTR* rgszNames, UINT cNames, LCID, DISPID* rgDispId) {
  if (riid != GUID_NULL) return DISP_E_UNKNOWNINTERFACE;
  return TallyraDispatchTable().GetIDsOfNames(rgszNames, cNames, rgDispId);
}

HRESULT Tallyra::Invoke(DISPID dispIdMember, REFIID riid, LCID, WORD wFlags, DISPPARAMS* pDispParams,
                        VARIANT* pVarResult, EXCEPINFO* pExcepInfo, UINT* puArgErr) {
  if (riid != GUID_NULL) return DISP_E_UNKNOWNINTERFACE;
  return TallyraDispatchTable().Invoke(static_cast<_Tallyra*>(this), dispIdMember, wFlags, pDispParams, pVarResult,
                                       pExcepInfo, puArgErr);
}

HRESULT Tallyra::InterfaceSupportsErrorInfo(REFIID riid) { return riid == IID__Tallyra ? S_OK : S_FALSE; }

HRESULT Tallyra::MakeRFQReport(pjRFQReportLevel, BSTR, VARIANT*, VARIANT*) {
  return Run([] { NotAvailableYet("MakeRFQReport"); });
}

HRESULT Tallyra::PathAddBackslashIfRequired(BSTR*, BSTR*) {
  return Run([] { NotAvailableYet("PathAddBackslashIfRequired"); });
}

HRESULT Tallyra::OutputFileBaseName(BSTR*, BSTR*, BSTR*) {
  return Run([] { NotAvailableYet("OutputFileBaseName"); });
}

HRESULT Tallyra::put_DBPath(BSTR value) {
  return Run([&] { properties_.mstrDBPath = com::ToUtf16(value); });
}

HRESULT Tallyra::get_DBPath(BSTR* result) {
  return Run([&] { Out(result) = com::AllocateBstr(properties_.mstrDBPath); });
}

HRESULT Tallyra::put_Font(BSTR value) {
  return Run([&] { properties_.mstrFont = com::ToUtf16(value); });
}

HRESULT Tallyra::get_Font(BSTR* result) {
  return Run([&] { Out(result) = com::AllocateBstr(properties_.mstrFont); });
}

HRESULT Tallyra::put_FontSize(LONG value) {
  return Run([&] { properties_.mlngFontSize = value; });
}

HRESULT Tallyra::get_FontSize(LONG* result) {
  return Run([&] { Out(result) = properties_.mlngFontSize; });
}

HRESULT Tallyra::put_CharSet(LONG value) {
  return Run([&] { properties_.mlngCharSet = value; });
}

HRESULT Tallyra::get_CharSet(LONG* result) {
  return Run([&] { Out(result) = properties_.mlngCharSet; });
}

HRESULT Tallyra::put_Password(BSTR value) {
  return Run([&] { properties_.mstrPassword = com::ToUtf16(value); });
}

HRESULT Tallyra::MakeAnalysisReport(pjAnalysisReportLevel, BSTR, VARIANT*, VARIANT*, VARIANT*) {
  return Run([] { NotAvailableYet("MakeAnalysisReport"); });
}

HRESULT Tallyra::MakeUpdateReport(pjReportLevel, BSTR, VARIANT_BOOL, VARIANT_BOOL, VARIANT*, VARIANT*, VARIANT*) {
  return Run([] { NotAvailableYet("MakeUpdateReport"); });
}

// The evaluation report is not produced: the call takes its arguments, reads none of them,
// touches no property, no request state and no file, and succeeds.
HRESULT Tallyra::MakeEvaluationReport(pjEvaluationReportLevel, BSTR, VARIANT*, VARIANT*, VARIANT*) {
  return Run([] {});
}

HRESULT Tallyra::MakeStatusReport(pjStatusReportLevel, BSTR, VARIANT*, VARIANT*) {
  return Run([] { NotAvailableYet("MakeStatusReport"); });
}

HRESULT Tallyra::BuildAdoConnectString(BSTR* strDbFile, BSTR* strDbPassword, BSTR* result) {
  return Run([&] {
    const std::string file = com::ToUtf8(Out(strDbFile)), password = com::ToUtf8(Out(strDbPassword));
    Out(result) = com::AllocateBstr(service::BuildAdoConnectString(file, password));
  });
}

HRESULT Tallyra::PrepareFont(BSTR* strFontName) {
  return Run([&] {
    service::PrepareFont(com::ToUtf8(Out(strFontName)), properties_.mlngFontSize, properties_.mlngCharSet);
  });
}

HRESULT Tallyra::put_UILanguage(LONG value) {
  return Run([&] {
    SetUiLanguage(value);
    Globals().gvarUiLanguage = value;  // also when the language failed to load
  });
}

}  // namespace service
