/*
 * Exposes the report methods and properties to COM hosts, by direct interface calls or by name
 * through IDispatch and a dispatch table. The property setters, put_UILanguage apart, only store
 * values in the object, so a host sets path, password and font before asking for a report. The
 * report methods that produce output pack their arguments into a ReportMethodCall and pass it to
 * RunReportMethod with those properties. put_UILanguage changes the state of the calling thread,
 * not of the object.
 */
#include "tallyra.h"

#include "com/bstr_util.h"
#include "com/error.h"
#include "com/module.h"
#include "com/type_library.h"
#include "connect_string.h"
#include "localise.h"
#include "output_naming.h"
#include "report_font.h"
#include "report_methods.h"
#include "tallyra_type_library.h"
#include "tly_globals.h"

namespace service {
namespace {

template <typename T>
T& Out(T* result) {
  // Throws because it is used inside Run bodies, which have no HRESULT to return. For in/out
  // strings it checks only the pointer to the variable; a null BSTR in that variable goes on to
  // the conversion.
  if (!result) throw com::ComError(E_POINTER, "no place for the result");
  return *result;
}

}  // namespace

// Each live object holds one count on the module, given back in the destructor.
Tallyra::Tallyra() { com::ModuleAddRef(); }
Tallyra::~Tallyra() { com::ModuleRelease(); }

template <typename Body>
HRESULT Tallyra::Run(Body&& body) {
  // Bodies report failure by throwing; the HRESULT that the host sees is what com::Guarded
  // returns.
  return com::Guarded(kTallyraErrorSource, IID__Tallyra, std::forward<Body>(body));
}

HRESULT Tallyra::QueryInterface(REFIID riid, void** ppv) {
  if (!ppv) return E_POINTER;
  // IUnknown is answered with the _Tallyra pointer each time, because COM compares IUnknown
  // pointers to decide whether two references mean the same object.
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
  // The count is copied first, since the member no longer exists after the delete.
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
  // Index 0 is the one valid index, matching the count of 1 from GetTypeInfoCount.
  if (iTInfo != 0) return DISP_E_BADINDEX;
  // This method does not go through Run, so it has to turn running out of memory into an HRESULT
  // itself.
  try {
    *ppTInfo = com::InterfaceTypeInfo(TallyraLibraryDescription()).Detach();
  } catch (const std::bad_alloc&) {
    return E_OUTOFMEMORY;
  }
  // Detach has passed the reference to the caller, who must release it.
  return *ppTInfo ? S_OK : E_FAIL;
}

HRESULT Tallyra::GetIDsOfNames(REFIID riid, LPOLESTR* rgszNames, UINT cNames, LCID, DISPID* rgDispId) {
  // COM reserves this parameter and requires it to be the null IID.
  if (riid != GUID_NULL) return DISP_E_UNKNOWNINTERFACE;
  return TallyraDispatchTable().GetIDsOfNames(rgszNames, cNames, rgDispId);
}

HRESULT Tallyra::Invoke(DISPID dispIdMember, REFIID riid, LCID, WORD wFlags, DISPPARAMS* pDispParams,
                        VARIANT* pVarResult, EXCEPINFO* pExcepInfo, UINT* puArgErr) {
  if (riid != GUID_NULL) return DISP_E_UNKNOWNINTERFACE;
  return TallyraDispatchTable().Invoke(static_cast<_Tallyra*>(this), dispIdMember, wFlags, pDispParams, pVarResult,
                                       pExcepInfo, puArgErr);
}

// S_FALSE is also a success code, so a caller must compare with S_OK and not use SUCCEEDED.
HRESULT Tallyra::InterfaceSupportsErrorInfo(REFIID riid) { return riid == IID__Tallyra ? S_OK : S_FALSE; }

HRESULT Tallyra::MakeRFQReport(pjRFQReportLevel rlReportLevel, BSTR strOutputPath, VARIANT* varLangID,
                               VARIANT* varIDs) {
  return Run([&] {
    RunReportMethod(*this, properties_,
                    {ReportKind::Rfq, rlReportLevel, strOutputPath, false, varLangID, nullptr, varIDs});
  });
}

// Also writes the folder back into the caller's variable.
HRESULT Tallyra::PathAddBackslashIfRequired(BSTR* strOutputPath, BSTR* result) {
  return Run([&] {
    // The service:: prefix is needed: inside the class the member of the same name hides the free
    // function.
    const std::string folder = service::PathAddBackslashIfRequired(com::ToUtf8(Out(strOutputPath)));
    // Both new strings exist before the old one is freed, so an exception up to there leaves the
    // caller's variable as it was. After SysFreeString only a pointer is handed over.
    com::Bstr written = com::Bstr::FromUtf8(folder);
    Out(result) = com::AllocateBstr(folder);
    SysFreeString(*strOutputPath);
    *strOutputPath = written.Detach();
  });
}

HRESULT Tallyra::OutputFileBaseName(BSTR* strReportLevelAbbrev, BSTR* strReportTypeAbbrev, BSTR* result) {
  return Run([&] {
    Out(result) = com::AllocateBstr(
        service::OutputFileBaseName(com::ToUtf8(Out(strReportLevelAbbrev)), com::ToUtf8(Out(strReportTypeAbbrev))));
  });
}

HRESULT Tallyra::put_DBPath(BSTR value) {
  // Stored as the object's own UTF-16 copy. The getter allocates a new BSTR for each call, which
  // the caller frees.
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
  // Stored only; a font already prepared keeps its size until PrepareFont runs again. The same
  // holds for CharSet.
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

HRESULT Tallyra::MakeAnalysisReport(pjAnalysisReportLevel rlReportLevel, BSTR strOutputPath, VARIANT* varLangID,
                                    VARIANT* varComponentID, VARIANT* varIDs) {
  return Run([&] {
    RunReportMethod(*this, properties_,
                    {ReportKind::Analysis, rlReportLevel, strOutputPath, false, varLangID, varComponentID, varIDs});
  });
}

// blnApplyColour is accepted and never read.
HRESULT Tallyra::MakeUpdateReport(pjReportLevel rlReportLevel, BSTR strOutputPath, VARIANT_BOOL blnAnalysisDone,
                                  VARIANT_BOOL, VARIANT* varLangID, VARIANT* varComponentID, VARIANT* varIDs) {
  // VARIANT_TRUE is -1, so the flag is compared with VARIANT_FALSE, and a host that passes 1 also
  // gets true.
  return Run([&] {
    RunReportMethod(*this, properties_,
                    {ReportKind::Update, rlReportLevel, strOutputPath, blnAnalysisDone != VARIANT_FALSE, varLangID,
                     varComponentID, varIDs});
  });
}

// The evaluation report is not produced: the call takes its arguments, reads none of them,
// touches no property, no request state and no file, and succeeds.
HRESULT Tallyra::MakeEvaluationReport(pjEvaluationReportLevel, BSTR, VARIANT*, VARIANT*, VARIANT*) {
  return Run([] {});
}

HRESULT Tallyra::MakeStatusReport(pjStatusReportLevel rlReportLevel, BSTR strOutputPath, VARIANT* varLangID,
                                  VARIANT* varIDs) {
  return Run([&] {
    RunReportMethod(*this, properties_,
                    {ReportKind::Status, rlReportLevel, strOutputPath, false, varLangID, nullptr, varIDs});
  });
}

HRESULT Tallyra::BuildAdoConnectString(BSTR* strDbFile, BSTR* strDbPassword, BSTR* result) {
  return Run([&] {
    // Both inputs are read before the result is written, so a null pointer for either leaves the
    // result untouched.
    const std::string file = com::ToUtf8(Out(strDbFile)), password = com::ToUtf8(Out(strDbPassword));
    Out(result) = com::AllocateBstr(service::BuildAdoConnectString(file, password));
  });
}

HRESULT Tallyra::PrepareFont(BSTR* strFontName) {
  return Run([&] {
    // Only the name comes from the caller; size and character set are the object's current
    // properties.
    service::PrepareFont(com::ToUtf8(Out(strFontName)), properties_.mlngFontSize, properties_.mlngCharSet);
  });
}

HRESULT Tallyra::put_UILanguage(LONG value) {
  return Run([&] {
    // If this throws, the next line is skipped and the thread keeps its earlier value. A language
    // file that does not load shows a message and returns normally.
    SetUiLanguage(value);
    Globals().gvarUiLanguage = value;  // also when the language failed to load
  });
}

}  // namespace service
