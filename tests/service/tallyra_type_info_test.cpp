// What a host lists from the type information of a Tallyra object.
#include <string>
#include <vector>

#include "com/bstr_util.h"
#include "com/create_object.h"
#include "com/ptr.h"
#include "com/typeinfo.h"
#include "component_fixture.h"
#include "tallyra_interface.h"

namespace {

using testing_component::ComponentTest;

// One function of the interface in the form the test compares. A property with both accessors
// takes two entries, told apart by kind.
struct Member {
  std::string name;
  INVOKEKIND kind;
  std::vector<std::string> params;  // "name:type", type "Enum" for an enumeration, "*" marks by reference, "?" optional
  VARTYPE result;
};

// Turns a parameter description into one comparable text: an optional VARIANT passed by reference
// as varLangID gives "varLangID:VARIANT*?".
std::string ParamText(ITypeInfo* info, const std::string& name, const ELEMDESC& e) {
  // Strips one pointer level to reach the base type; the pointer itself is noted further down as
  // "*".
  const TYPEDESC& t = e.tdesc.vt == VT_PTR ? *e.tdesc.lptdesc : e.tdesc;
  std::string type;
  // An enumeration is described only by a reference handle, which has to be resolved through the
  // same type info before its name can be read.
  if (t.vt == VT_USERDEFINED) {
    com::ComPtr<ITypeInfo> target;
    com::Bstr enum_name;
    if (SUCCEEDED(info->GetRefTypeInfo(t.hreftype, target.Out()))) {
      target->GetDocumentation(MEMBERID_NIL, enum_name.Out(), nullptr, nullptr, nullptr);
    }
    type = com::ToUtf8(enum_name.get());
  } else {
    // A type outside these four becomes "?", which equals no expected entry and so shows up as a
    // mismatch.
    type = t.vt == VT_I4 ? "LONG" : t.vt == VT_BSTR ? "BSTR" : t.vt == VT_BOOL ? "BOOL" : t.vt == VT_VARIANT ? "VARIANT" : "?";
  }
  std::string text = name + ":" + type;
  // The marks are added in a fixed order, "*" before "?", and the expected texts rely on it.
  if (e.tdesc.vt == VT_PTR) text += "*";
  if (e.paramdesc.wParamFlags & PARAMFLAG_FOPT) text += "?";
  return text;
}

// Compares the whole description position by position, so a member that is moved, added or given
// another parameter name fails here.
TEST_F(ComponentTest, TypeInformationListsTheInterfaceInOrder) {
  ASSERT_EQ(dll.register_server(), S_OK);
  auto object = com::CreateObjectAs<IDispatch>(service::kTallyraProgId, IID_IDispatch, Registry());
  UINT count = 0;
  ASSERT_EQ(object->GetTypeInfoCount(&count), S_OK);
  // GetTypeInfoCount gives 1 when an object offers type information and 0 when it does not.
  EXPECT_EQ(count, 1u);
  com::ComPtr<ITypeInfo> info;
  ASSERT_EQ(object->GetTypeInfo(0, 0x409, info.Out()), S_OK);

  // The 19 entries stand in interface order with each put before its get. The result is the one a
  // script sees: the value of a getter, or VT_VOID where a member returns nothing, not an HRESULT.
  const std::vector<Member> expected = {
      {"MakeRFQReport", INVOKE_FUNC,
       {"rlReportLevel:pjRFQReportLevel", "strOutputPath:BSTR", "varLangID:VARIANT*?", "varIDs:VARIANT*?"}, VT_VOID},
      {"PathAddBackslashIfRequired", INVOKE_FUNC, {"strOutputPath:BSTR*"}, VT_BSTR},
      {"OutputFileBaseName", INVOKE_FUNC, {"strReportLevelAbbrev:BSTR*", "strReportTypeAbbrev:BSTR*"}, VT_BSTR},
      {"DBPath", INVOKE_PROPERTYPUT, {"value:BSTR"}, VT_VOID},
      {"DBPath", INVOKE_PROPERTYGET, {}, VT_BSTR},
      {"Font", INVOKE_PROPERTYPUT, {"value:BSTR"}, VT_VOID},
      {"Font", INVOKE_PROPERTYGET, {}, VT_BSTR},
      {"FontSize", INVOKE_PROPERTYPUT, {"value:LONG"}, VT_VOID},
      {"FontSize", INVOKE_PROPERTYGET, {}, VT_I4},
      {"CharSet", INVOKE_PROPERTYPUT, {"value:LONG"}, VT_VOID},
      {"CharSet", INVOKE_PROPERTYGET, {}, VT_I4},
      {"Password", INVOKE_PROPERTYPUT, {"value:BSTR"}, VT_VOID},
      {"MakeAnalysisReport", INVOKE_FUNC,
       {"rlReportLevel:pjAnalysisReportLevel", "strOutputPath:BSTR", "varLangID:VARIANT*?", "varComponentID:VARIANT*?",
        "varIDs:VARIANT*?"},
       VT_VOID},
      {"MakeUpdateReport", INVOKE_FUNC,
       {"rlReportLevel:pjReportLevel", "strOutputPath:BSTR", "blnAnalysisDone:BOOL", "blnApplyColour:BOOL",
        "varLangID:VARIANT*?", "varComponentID:VARIANT*?", "varIDs:VARIANT*?"},
       VT_VOID},
      {"MakeEvaluationReport", INVOKE_FUNC,
       {"rlReportLevel:pjEvaluationReportLevel", "strOutputPath:BSTR", "varLangID:VARIANT*?",
        "varComponentID:VARIANT*?", "varIDs:VARIANT*?"},
       VT_VOID},
      {"MakeStatusReport", INVOKE_FUNC,
       {"rlReportLevel:pjStatusReportLevel", "strOutputPath:BSTR", "varLangID:VARIANT*?", "varIDs:VARIANT*?"}, VT_VOID},
      {"BuildAdoConnectString", INVOKE_FUNC, {"strDbFile:BSTR*", "strDbPassword:BSTR*"}, VT_BSTR},
      {"PrepareFont", INVOKE_FUNC, {"strFontName:BSTR*"}, VT_VOID},
      {"UILanguage", INVOKE_PROPERTYPUT, {"value:LONG"}, VT_VOID},
  };

  // The structure belongs to the type info and is handed back with ReleaseTypeAttr, after which
  // attr must not be read.
  TYPEATTR* attr = nullptr;
  ASSERT_EQ(info->GetTypeAttr(&attr), S_OK);
  EXPECT_EQ(attr->guid, service::IID__Tallyra);
  EXPECT_EQ(attr->typekind, TKIND_DISPATCH);
  // Compared for equality and not bit by bit, so an additional flag fails as well as a missing
  // one.
  EXPECT_EQ(attr->wTypeFlags, TYPEFLAG_FDUAL | TYPEFLAG_FHIDDEN | TYPEFLAG_FNONEXTENSIBLE | TYPEFLAG_FOLEAUTOMATION |
                                  TYPEFLAG_FDISPATCHABLE);
  // Has to stop the test on a mismatch, because the loop below uses the expected size as its range
  // of function indexes.
  ASSERT_EQ(attr->cFuncs, expected.size());
  info->ReleaseTypeAttr(attr);

  for (UINT i = 0; i < expected.size(); ++i) {
    FUNCDESC* f = nullptr;
    ASSERT_EQ(info->GetFuncDesc(i, &f), S_OK);
    // Eight places are just enough: MakeUpdateReport has seven parameters, and its own name comes
    // first.
    BSTR names[8] = {};
    UINT named = 0;
    ASSERT_EQ(info->GetNames(f->memid, names, 8, &named), S_OK);
    const Member& e = expected[i];
    // GetNames puts the member's name at index 0, so parameter p is found at p + 1.
    EXPECT_EQ(com::ToUtf8(names[0]), e.name) << i;
    EXPECT_EQ(f->invkind, e.kind) << e.name;
    EXPECT_EQ(f->elemdescFunc.tdesc.vt, e.result) << e.name;
    std::vector<std::string> params;
    // A getter has no parameters in this description, as its value is the function result, so the
    // loop does not run for it.
    for (SHORT p = 0; p < f->cParams; ++p) {
      // A get and a put share their names; the put's value is named there.
      const std::string name = static_cast<UINT>(p + 1) < named ? com::ToUtf8(names[p + 1]) : "";
      params.push_back(ParamText(info.get(), name, f->lprgelemdescParam[p]));
    }
    EXPECT_EQ(params, e.params) << e.name;
    // GetNames passes ownership of the strings to the caller, and only the first named entries are
    // filled.
    for (UINT n = 0; n < named; ++n) SysFreeString(names[n]);
    info->ReleaseFuncDesc(f);
  }
}

// Reaches the library through the type info of a live object, so what is checked is the library
// the component itself hands out.
TEST_F(ComponentTest, TypeLibraryHoldsTheEnumerationsAndTheClass) {
  ASSERT_EQ(dll.register_server(), S_OK);
  auto object = com::CreateObjectAs<IDispatch>(service::kTallyraProgId, IID_IDispatch, Registry());
  com::ComPtr<ITypeInfo> info;
  ASSERT_EQ(object->GetTypeInfo(0, 0x409, info.Out()), S_OK);
  com::ComPtr<ITypeLib> lib;
  ASSERT_EQ(info->GetContainingTypeLib(lib.Out(), nullptr), S_OK);

  TLIBATTR* attr = nullptr;
  ASSERT_EQ(lib->GetLibAttr(&attr), S_OK);
  EXPECT_EQ(attr->guid, service::LIBID_KdlTallyra);
  // 0x409 is the locale identifier of US English, the same that GetTypeInfo is asked for.
  EXPECT_EQ(attr->lcid, 0x409u);
  EXPECT_EQ(attr->wMajorVerNum, 8);
  EXPECT_EQ(attr->wMinorVerNum, 0);
  lib->ReleaseTLibAttr(attr);
  com::Bstr name;
  // Index -1 asks for the documentation of the library itself and not of one of its types.
  ASSERT_EQ(lib->GetDocumentation(-1, name.Out(), nullptr, nullptr, nullptr), S_OK);
  EXPECT_EQ(com::ToUtf8(name.get()), "KdlTallyra");

  // The position in this list is the type's index in the library, so the enumerations must come
  // first there and in this order. The order of the values within each one counts too.
  const std::vector<std::pair<std::string, std::vector<std::pair<std::string, LONG>>>> enums = {
      {"pjUiLanguage",
       {{"pjUiLanguageEnglish", 1033}, {"pjUiLanguageFrench", 1036}, {"pjUiLanguageGerman", 1031},
        {"pjUiLanguageSpanish", 1034}, {"pjUiLanguageJapanese", 1041}}},
      {"pjRFQReportLevel",
       {{"pjRFQReportLevelProject", 1}, {"pjRFQReportLevelLanguage", 2}, {"pjRFQReportLevelComponent", 3}}},
      {"pjStatusReportLevel",
       {{"pjStatusReportLevelProject", 1}, {"pjStatusReportLevelLanguage", 2}, {"pjStatusReportLevelComponent", 3}}},
      {"pjAnalysisReportLevel",
       {{"pjAnalysisReportLevelProject", 1}, {"pjAnalysisReportLevelLanguage", 2},
        {"pjAnalysisReportLevelComponent", 3}, {"pjAnalysisReportLevelFile", 4}}},
      {"pjEvaluationReportLevel",
       {{"pjEvaluationReportLevelProject", 1}, {"pjEvaluationReportLevelLanguage", 2},
        {"pjEvaluationReportLevelComponent", 3}, {"pjEvaluationReportLevelFile", 4}}},
      {"pjReportLevel",
       {{"pjReportLevelProject", 1}, {"pjReportLevelLanguage", 2}, {"pjReportLevelComponent", 3},
        {"pjReportLevelFile", 4}}},
  };
  for (UINT i = 0; i < enums.size(); ++i) {
    com::ComPtr<ITypeInfo> e;
    ASSERT_EQ(lib->GetTypeInfo(i, e.Out()), S_OK);
    com::Bstr enum_name;
    e->GetDocumentation(MEMBERID_NIL, enum_name.Out(), nullptr, nullptr, nullptr);
    EXPECT_EQ(com::ToUtf8(enum_name.get()), enums[i].first);
    std::vector<std::pair<std::string, LONG>> values;
    VARDESC* var = nullptr;
    // The loop needs no count: GetVarDesc fails at the first index past the last value, and that
    // ends it.
    for (UINT v = 0; SUCCEEDED(e->GetVarDesc(v, &var)); ++v) {
      com::Bstr value_name;
      e->GetDocumentation(var->memid, value_name.Out(), nullptr, nullptr, nullptr);
      // A constant of an enumeration keeps its value in lpvarValue; it is copied out before the
      // description is released.
      values.emplace_back(com::ToUtf8(value_name.get()), var->lpvarValue->lVal);
      e->ReleaseVarDesc(var);
    }
    EXPECT_EQ(values, enums[i].second) << enums[i].first;
  }

  com::ComPtr<ITypeInfo> coclass;
  // The class is found by its GUID, so its index in the library does not matter, unlike that of
  // the enumerations.
  ASSERT_EQ(lib->GetTypeInfoOfGuid(service::CLSID_Tallyra, coclass.Out()), S_OK);
  TYPEATTR* class_attr = nullptr;
  ASSERT_EQ(coclass->GetTypeAttr(&class_attr), S_OK);
  EXPECT_EQ(class_attr->typekind, TKIND_COCLASS);
  // The class can be created, is an application object and has a predeclared instance; equality
  // rules out further flags such as hidden.
  EXPECT_EQ(class_attr->wTypeFlags, TYPEFLAG_FCANCREATE | TYPEFLAG_FAPPOBJECT | TYPEFLAG_FPREDECLID);
  coclass->ReleaseTypeAttr(class_attr);
  com::Bstr class_name;
  coclass->GetDocumentation(MEMBERID_NIL, class_name.Out(), nullptr, nullptr, nullptr);
  EXPECT_EQ(com::ToUtf8(class_name.get()), "Tallyra");
}

}  // namespace
