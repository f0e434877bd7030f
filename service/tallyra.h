#pragma once
// Class Tallyra: the one creatable class of the component. It holds the five property values
// of the host's settings; everything a request needs beyond them lives in the thread's request
// state, shared by all objects of the thread.
#include <atomic>
#include <string>

#include "com/errorinfo.h"
#include "tallyra_interface.h"

namespace service {

// Exactly what the host put (no check of any kind); UTF-16 as it came, so a get returns it unchanged.
struct TallyraProperties {
  std::u16string mstrDBPath;
  std::u16string mstrFont;
  LONG mlngFontSize = 0;
  LONG mlngCharSet = 0;
  std::u16string mstrPassword;
};

class Tallyra final : public _Tallyra, public ISupportErrorInfo {
 public:
  Tallyra();
  Tallyra(const Tallyra&) = delete;
  Tallyra& operator=(const Tallyra&) = delete;

  const TallyraProperties& properties() const { return properties_; }

  // IUnknown
  HRESULT QueryInterface(REFIID riid, void** ppv) override;
  ULONG AddRef() override;
  ULONG Release() override;

  // IDispatch
  HRESULT GetTypeInfoCount(UINT* pctinfo) override;
  HRESULT GetTypeInfo(UINT iTInfo, LCID lcid, ITypeInfo** ppTInfo) override;
  HRESULT GetIDsOfNames(REFIID riid, LPOLESTR* rgszNames, UINT cNames, LCID lcid, DISPID* rgDispId) override;
  HRESULT Invoke(DISPID dispIdMember, REFIID riid, LCID lcid, WORD wFlags, DISPPARAMS* pDispParams,
                 VARIANT* pVarResult, EXCEPINFO* pExcepInfo, UINT* puArgErr) override;

  // ISupportErrorInfo
  HRESULT InterfaceSupportsErrorInfo(REFIID riid) override;

  // _Tallyra
  HRESULT MakeRFQReport(pjRFQReportLevel rlReportLevel, BSTR strOutputPath, VARIANT* varLangID,
                        VARIANT* varIDs) override;
  HRESULT PathAddBackslashIfRequired(BSTR* strOutputPath, BSTR* result) override;
  HRESULT OutputFileBaseName(BSTR* strReportLevelAbbrev, BSTR* strReportTypeAbbrev, BSTR* result) override;
  HRESULT put_DBPath(BSTR value) override;
  HRESULT get_DBPath(BSTR* result) override;
  HRESULT put_Font(BSTR value) override;
  HRESULT get_Font(BSTR* result) override;
  HRESULT put_FontSize(LONG value) override;
  HRESULT get_FontSize(LONG* result) override;
  HRESULT put_CharSet(LONG value) override;
  HRESULT get_CharSet(LONG* result) override;
  HRESULT put_Password(BSTR value) override;
  HRESULT MakeAnalysisReport(pjAnalysisReportLevel rlReportLevel, BSTR strOutputPath, VARIANT* varLangID,
                             VARIANT* varComponentID, VARIANT* varIDs) override;
  HRESULT MakeUpdateReport(pjReportLevel rlReportLevel, BSTR strOutputPath, VARIANT_BOOL blnAnalysisDone,
                           VARIANT_BOOL blnApplyColour, VARIANT* varLangID, VARIANT* varComponentID,
                           VARIANT* varIDs) override;
  HRESULT MakeEvaluationReport(pjEvaluationReportLevel rlReportLevel, BSTR strOutputPath, VARIANT* varLangID,
                               VARIANT* varComponentID, VARIANT* varIDs) override;
  HRESULT MakeStatusReport(pjStatusReportLevel rlReportLevel, BSTR strOutputPath, VARIANT* varLangID,
                           VARIANT* varIDs) override;
  HRESULT BuildAdoConnectString(BSTR* strDbFile, BSTR* strDbPassword, BSTR* result) override;
  HRESULT PrepareFont(BSTR* strFontName) override;
  HRESULT put_UILanguage(LONG value) override;

 private:
  ~Tallyra();
  // Runs a member's body; a thrown exception becomes the failed result and the thread's error object.
  template <typename Body>
  HRESULT Run(Body&& body);

  std::atomic<ULONG> references_{1};
  TallyraProperties properties_;
};

}  // namespace service
