/*
 * Fixes what a compiled host depends on: the order of the vtable slots, the width of the arguments
 * and the identifiers. An early-bound caller reaches a member by its slot, a late-bound one by
 * name through IDispatch::Invoke. Class Tallyra overrides the pure virtual members and the
 * dispatch table takes pointers to them, so a changed signature has to be carried into both.
 */
#pragma once
// The binary interface of class Tallyra: the dual interface _Tallyra (members in vtable order
// after IDispatch), its enumerations and the identifiers of class, interface and type library.
#include "com/dispatch.h"

namespace service {

// Hosts compile these values in and the registry stores them; with a new value, an existing host
// no longer finds the class or the interface.
inline constexpr CLSID CLSID_Tallyra = {0x66D61E95, 0x811A, 0x4681, {0x90, 0x32, 0x3A, 0x99, 0x46, 0x1D, 0xD2, 0x9C}};
inline constexpr IID IID__Tallyra = {0x96E421D8, 0x41EC, 0x492F, {0xA2, 0x05, 0xCB, 0x6C, 0x2D, 0x79, 0xAF, 0xFA}};
inline constexpr GUID LIBID_KdlTallyra = {0x4F7350B1, 0x30C3, 0x4386, {0x8C, 0xEB, 0x59, 0x5A, 0x24, 0xD2, 0x68, 0x89}};

// kTallyraErrorSource holds the same text in a constant of its own, so a rename here doesn't reach
// the source named in errors.
inline constexpr const char* kTallyraProgId = "KdlTallyra.Tallyra";

// 32-bit values; no member checks that a value is one of these.
enum pjUiLanguage : LONG {
  // The values are Windows language identifiers: 1033 is 0x409, US English.
  pjUiLanguageEnglish = 1033,
  pjUiLanguageFrench = 1036,
  pjUiLanguageGerman = 1031,
  pjUiLanguageSpanish = 1034,
  pjUiLanguageJapanese = 1041,
};
enum pjRFQReportLevel : LONG {
  pjRFQReportLevelProject = 1,
  pjRFQReportLevelLanguage = 2,
  pjRFQReportLevelComponent = 3,
};
enum pjStatusReportLevel : LONG {
  pjStatusReportLevelProject = 1,
  pjStatusReportLevelLanguage = 2,
  pjStatusReportLevelComponent = 3,
};
// The values 1 to 3 mean the same in the five level enumerations. 4 exists here, in
// pjEvaluationReportLevel and in pjReportLevel, but not for RFQ and status reports.
enum pjAnalysisReportLevel : LONG {
  pjAnalysisReportLevelProject = 1,
  pjAnalysisReportLevelLanguage = 2,
  pjAnalysisReportLevelComponent = 3,
  pjAnalysisReportLevelFile = 4,
};
enum pjEvaluationReportLevel : LONG {
  pjEvaluationReportLevelProject = 1,
  pjEvaluationReportLevelLanguage = 2,
  pjEvaluationReportLevelComponent = 3,
  pjEvaluationReportLevelFile = 4,
};
enum pjReportLevel : LONG {
  pjReportLevelProject = 1,
  pjReportLevelLanguage = 2,
  pjReportLevelComponent = 3,
  pjReportLevelFile = 4,
};

// Parameters marked in, out are pointers; the last pointer of a member with a result is the
// [out, retval] result.
class _Tallyra : public IDispatch {
 public:
  // IUnknown takes slots 0 to 2 and IDispatch 3 to 6, so this member is slot 7. A member inserted
  // or moved shifts the slots after it and makes compiled hosts call the wrong one; append
  // instead.
  virtual HRESULT MakeRFQReport(pjRFQReportLevel rlReportLevel, BSTR strOutputPath, VARIANT* varLangID,
                                VARIANT* varIDs) = 0;
  virtual HRESULT PathAddBackslashIfRequired(BSTR* strOutputPath, BSTR* result) = 0;
  virtual HRESULT OutputFileBaseName(BSTR* strReportLevelAbbrev, BSTR* strReportTypeAbbrev, BSTR* result) = 0;
  virtual HRESULT put_DBPath(BSTR value) = 0;
  virtual HRESULT get_DBPath(BSTR* result) = 0;
  virtual HRESULT put_Font(BSTR value) = 0;
  virtual HRESULT get_Font(BSTR* result) = 0;
  virtual HRESULT put_FontSize(LONG value) = 0;
  virtual HRESULT get_FontSize(LONG* result) = 0;
  virtual HRESULT put_CharSet(LONG value) = 0;
  virtual HRESULT get_CharSet(LONG* result) = 0;
  // Write-only, as is UILanguage: without a get_ member a host can't read the password back
  // through this interface.
  virtual HRESULT put_Password(BSTR value) = 0;
  virtual HRESULT MakeAnalysisReport(pjAnalysisReportLevel rlReportLevel, BSTR strOutputPath, VARIANT* varLangID,
                                     VARIANT* varComponentID, VARIANT* varIDs) = 0;
  // VARIANT_BOOL is a 16-bit value whose true is -1, so test it against VARIANT_FALSE and don't
  // compare it with 1.
  virtual HRESULT MakeUpdateReport(pjReportLevel rlReportLevel, BSTR strOutputPath, VARIANT_BOOL blnAnalysisDone,
                                   VARIANT_BOOL blnApplyColour, VARIANT* varLangID, VARIANT* varComponentID,
                                   VARIANT* varIDs) = 0;
  virtual HRESULT MakeEvaluationReport(pjEvaluationReportLevel rlReportLevel, BSTR strOutputPath,
                                       VARIANT* varLangID, VARIANT* varComponentID, VARIANT* varIDs) = 0;
  virtual HRESULT MakeStatusReport(pjStatusReportLevel rlReportLevel, BSTR strOutputPath, VARIANT* varLangID,
                                   VARIANT* varIDs) = 0;
  virtual HRESULT BuildAdoConnectString(BSTR* strDbFile, BSTR* strDbPassword, BSTR* result) = 0;
  virtual HRESULT PrepareFont(BSTR* strFontName) = 0;
  virtual HRESULT put_UILanguage(LONG value) = 0;

 protected:
  // Protected, so that delete through an interface pointer doesn't compile; lifetime goes through
  // Release. A virtual destructor would add slots to the vtable.
  ~_Tallyra() = default;
};

}  // namespace service
