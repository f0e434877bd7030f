/*
 * Reads the type library made from SubjectLibrary through the standard ITypeLib and ITypeInfo
 * calls and compares it with the description in the shared subject header. The tests go from the
 * library's own attributes to its enumerations, the dispatch and vtable views of the interface,
 * the class, name lookup and a call through the description. They rely on the order of the
 * description: type index 2 is ISubject and function index 2 is Choose. Attribute and description
 * structures are borrowed and go back to the object that gave them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "com/bstr_util.h"
#include "com/module.h"
#include "com/type_library.h"
#include "subject.h"

namespace {

using namespace testing_com;

// Without an id it asks for the name of the type itself, with one for the name of that member. A
// failed lookup is recorded but does not end the calling test.
std::string NameOf(ITypeInfo* info, MEMBERID id = MEMBERID_NIL) {
  com::Bstr name;
  EXPECT_EQ(info->GetDocumentation(id, name.Out(), nullptr, nullptr, nullptr), S_OK);
  return com::ToUtf8(name.get());
}

TEST(TypeLibrary, LibraryAttributesAndOrder) {
  com::ComPtr<ITypeLib> lib = com::CreateTypeLibrary(SubjectLibrary());
  TLIBATTR* attr = nullptr;
  ASSERT_EQ(lib->GetLibAttr(&attr), S_OK);
  EXPECT_EQ(attr->guid, LIBID_Subject);
  EXPECT_EQ(attr->lcid, 0x409u);
  EXPECT_EQ(attr->wMajorVerNum, 2);
  EXPECT_EQ(attr->wMinorVerNum, 5);
  EXPECT_EQ(attr->syskind, SYS_WIN64);
  // The structure must go back to the same library object, so its fields are read before this
  // call.
  lib->ReleaseTLibAttr(attr);

  com::Bstr name, doc;
  // Index -1 stands for the library itself instead of one of its types.
  ASSERT_EQ(lib->GetDocumentation(-1, name.Out(), doc.Out(), nullptr, nullptr), S_OK);
  EXPECT_EQ(com::ToUtf8(name.get()), "SubjectLib");
  EXPECT_EQ(com::ToUtf8(doc.get()), "test library");

  // Enumerations come first in their described order, then the interface, then the class. An
  // enumeration without values still takes up an index.
  const std::vector<std::pair<std::string, TYPEKIND>> expected = {
      {"pjColour", TKIND_ENUM}, {"pjEmpty", TKIND_ENUM}, {"ISubject", TKIND_DISPATCH}, {"Subject", TKIND_COCLASS}};
  ASSERT_EQ(lib->GetTypeInfoCount(), expected.size());
  for (UINT i = 0; i < expected.size(); ++i) {
    TYPEKIND kind;
    ASSERT_EQ(lib->GetTypeInfoType(i, &kind), S_OK);
    EXPECT_EQ(kind, expected[i].second);
    com::ComPtr<ITypeInfo> info;
    ASSERT_EQ(lib->GetTypeInfo(i, info.Out()), S_OK);
    EXPECT_EQ(NameOf(info.get()), expected[i].first);
    com::ComPtr<ITypeLib> containing;
    // 99 is not a valid index here, so a call that leaves it untouched would fail the comparison.
    UINT index = 99;
    ASSERT_EQ(info->GetContainingTypeLib(containing.Out(), &index), S_OK);
    EXPECT_EQ(index, i);
  }
  com::ComPtr<ITypeInfo> none;
  // Four types have indices 0 to 3, so 4 is the first one out of range.
  EXPECT_EQ(lib->GetTypeInfo(4, none.Out()), TYPE_E_ELEMENTNOTFOUND);
}

TEST(TypeLibrary, EnumerationValuesInOrder) {
  com::ComPtr<ITypeLib> lib = com::CreateTypeLibrary(SubjectLibrary());
  com::ComPtr<ITypeInfo> info;
  ASSERT_EQ(lib->GetTypeInfo(0, info.Out()), S_OK);
  TYPEATTR* attr = nullptr;
  ASSERT_EQ(info->GetTypeAttr(&attr), S_OK);
  // Stops the test on a wrong count, because the loop below asks for exactly two values.
  ASSERT_EQ(attr->cVars, 2);
  info->ReleaseTypeAttr(attr);
  const std::vector<std::pair<std::string, LONG>> expected = {{"pjColourRed", 1}, {"pjColourGreen", 2}};
  for (UINT i = 0; i < expected.size(); ++i) {
    VARDESC* var = nullptr;
    ASSERT_EQ(info->GetVarDesc(i, &var), S_OK);
    EXPECT_EQ(var->varkind, VAR_CONST);
    EXPECT_EQ(var->lpvarValue->vt, VT_I4);
    EXPECT_EQ(var->lpvarValue->lVal, expected[i].second);
    // A constant has a member id of its own, and its name is found through that id, not through
    // its position.
    EXPECT_EQ(NameOf(info.get(), var->memid), expected[i].first);
    info->ReleaseVarDesc(var);
  }
  VARDESC* beyond = nullptr;
  // Index 2 is just past the last of the two constants.
  EXPECT_EQ(info->GetVarDesc(2, &beyond), TYPE_E_ELEMENTNOTFOUND);
}

// One function as the dispatch view should show it, where the return value is the result type and
// not a parameter.
struct ExpectedFunction {
  std::string name;
  INVOKEKIND invkind;
  std::vector<std::pair<VARTYPE, USHORT>> params;  // type (VT_PTR: by reference) and flags
  VARTYPE result;
};

// In this view the trailing out parameter turns into the result: Echo has one parameter and
// returns VT_BSTR, whereas the vtable view shows two parameters and VT_HRESULT.
TEST(TypeLibrary, DispatchViewListsTheMembers) {
  com::ComPtr<ITypeInfo> info = com::InterfaceTypeInfo(SubjectLibrary());
  ASSERT_TRUE(info);
  TYPEATTR* attr = nullptr;
  ASSERT_EQ(info->GetTypeAttr(&attr), S_OK);
  EXPECT_EQ(attr->typekind, TKIND_DISPATCH);
  EXPECT_EQ(attr->guid, IID_ISubject);
  EXPECT_EQ(attr->wTypeFlags, TYPEFLAG_FDUAL | TYPEFLAG_FOLEAUTOMATION | TYPEFLAG_FDISPATCHABLE);
  // Copied out because the attributes are given back before the loop needs the count.
  const WORD functions = attr->cFuncs;
  info->ReleaseTypeAttr(attr);

  constexpr USHORT in = PARAMFLAG_FIN;
  constexpr USHORT in_out = PARAMFLAG_FIN | PARAMFLAG_FOUT;
  // Function order follows the dispatch table, so Size is listed twice, once for the put and once
  // for the get. An enumeration parameter shows as VT_USERDEFINED, one passed by pointer as VT_PTR
  // with both the in and out flags, and extra also carries the optional flag.
  const std::vector<ExpectedFunction> expected = {
      {"Echo", INVOKE_FUNC, {{VT_BSTR, in}}, VT_BSTR},
      {"Append", INVOKE_FUNC, {{VT_PTR, in_out}, {VT_BSTR, in}}, VT_VOID},
      {"Choose", INVOKE_FUNC, {{VT_USERDEFINED, in}, {VT_PTR, in_out | PARAMFLAG_FOPT}}, VT_I4},
      {"Size", INVOKE_PROPERTYPUT, {{VT_I4, in}}, VT_VOID},
      {"Size", INVOKE_PROPERTYGET, {}, VT_I4},
      {"Secret", INVOKE_PROPERTYPUT, {{VT_BSTR, in}}, VT_VOID},
      {"Negate", INVOKE_FUNC, {{VT_BOOL, in}}, VT_BOOL},
      {"Mark", INVOKE_FUNC, {{VT_PTR, in_out}}, VT_VOID},
      {"Fail", INVOKE_FUNC, {{VT_BSTR, in}}, VT_VOID},
  };
  // The loop indexes the expected list with the reported count, so a mismatch has to end the test
  // here.
  ASSERT_EQ(functions, expected.size());
  for (UINT i = 0; i < functions; ++i) {
    FUNCDESC* f = nullptr;
    ASSERT_EQ(info->GetFuncDesc(i, &f), S_OK);
    const ExpectedFunction& e = expected[i];
    EXPECT_EQ(NameOf(info.get(), f->memid), e.name);
    EXPECT_EQ(f->invkind, e.invkind) << e.name;
    EXPECT_EQ(f->funckind, FUNC_DISPATCH);
    EXPECT_EQ(f->elemdescFunc.tdesc.vt, e.result) << e.name;
    // Guards the reads below, which would otherwise run past the parameter array.
    ASSERT_EQ(f->cParams, static_cast<SHORT>(e.params.size())) << e.name;
    for (std::size_t p = 0; p < e.params.size(); ++p) {
      EXPECT_EQ(f->lprgelemdescParam[p].tdesc.vt, e.params[p].first) << e.name << " " << p;
      EXPECT_EQ(f->lprgelemdescParam[p].paramdesc.wParamFlags, e.params[p].second) << e.name << " " << p;
    }
    info->ReleaseFuncDesc(f);
  }
}

TEST(TypeLibrary, ParameterTypesLeadToTheirDescriptions) {
  com::ComPtr<ITypeInfo> info = com::InterfaceTypeInfo(SubjectLibrary());
  FUNCDESC* choose = nullptr;
  // 2 is a zero-based function index, not a DISPID; Choose is the third entry of the table.
  ASSERT_EQ(info->GetFuncDesc(2, &choose), S_OK);
  com::ComPtr<ITypeInfo> colour;
  // A type reference has meaning only for the description that issued it, so the same info object
  // resolves it.
  ASSERT_EQ(info->GetRefTypeInfo(choose->lprgelemdescParam[0].tdesc.hreftype, colour.Out()), S_OK);
  EXPECT_EQ(NameOf(colour.get()), "pjColour");
  // The outer type is VT_PTR, and lptdesc leads to the type pointed at.
  EXPECT_EQ(choose->lprgelemdescParam[1].tdesc.lptdesc->vt, VT_VARIANT);

  // There is room for four, so a fourth name would show up in the count. Three are expected: the
  // method, then its two parameters; the result has no name in this view.
  BSTR names[4] = {};
  UINT count = 0;
  ASSERT_EQ(info->GetNames(choose->memid, names, 4, &count), S_OK);
  ASSERT_EQ(count, 3u);
  EXPECT_EQ(com::ToUtf8(names[0]), "Choose");
  EXPECT_EQ(com::ToUtf8(names[1]), "colour");
  EXPECT_EQ(com::ToUtf8(names[2]), "extra");
  // The strings returned by GetNames belong to the caller.
  for (UINT i = 0; i < count; ++i) SysFreeString(names[i]);
  info->ReleaseFuncDesc(choose);
}

TEST(TypeLibrary, TheDualInterfaceHasAVtableView) {
  com::ComPtr<ITypeInfo> dispatch = com::InterfaceTypeInfo(SubjectLibrary());
  HREFTYPE ref = 0;
  // For a dual interface, index -1 asks the dispatch description for its vtable counterpart.
  ASSERT_EQ(dispatch->GetRefTypeOfImplType(static_cast<UINT>(-1), &ref), S_OK);
  com::ComPtr<ITypeInfo> vtable;
  ASSERT_EQ(dispatch->GetRefTypeInfo(ref, vtable.Out()), S_OK);
  TYPEATTR* attr = nullptr;
  ASSERT_EQ(vtable->GetTypeAttr(&attr), S_OK);
  EXPECT_EQ(attr->typekind, TKIND_INTERFACE);
  // Seven slots come from IUnknown (3) and IDispatch (4), and nine are ISubject's own, at 8 bytes
  // each: 128.
  EXPECT_EQ(attr->cbSizeVft, (7 + 9) * 8);
  vtable->ReleaseTypeAttr(attr);

  FUNCDESC* echo = nullptr;
  ASSERT_EQ(vtable->GetFuncDesc(0, &echo), S_OK);
  EXPECT_EQ(echo->funckind, FUNC_PUREVIRTUAL);
  // Echo follows the seven inherited slots, so its offset is 56.
  EXPECT_EQ(echo->oVft, 7 * 8);
  EXPECT_EQ(echo->elemdescFunc.tdesc.vt, VT_HRESULT);
  ASSERT_EQ(echo->cParams, 2);
  // The vtable view keeps the result as a real parameter, marked as out and as the return value.
  EXPECT_EQ(echo->lprgelemdescParam[1].paramdesc.wParamFlags, PARAMFLAG_FOUT | PARAMFLAG_FRETVAL);
  vtable->ReleaseFuncDesc(echo);

  // Index 0 is the ordinary base interface, in contrast to the special -1 above.
  ASSERT_EQ(dispatch->GetRefTypeOfImplType(0, &ref), S_OK);
  com::ComPtr<ITypeInfo> base;
  ASSERT_EQ(dispatch->GetRefTypeInfo(ref, base.Out()), S_OK);
  EXPECT_EQ(NameOf(base.get()), "IDispatch");
}

TEST(TypeLibrary, TheClassNamesItsDefaultInterface) {
  com::ComPtr<ITypeLib> lib = com::CreateTypeLibrary(SubjectLibrary());
  com::ComPtr<ITypeInfo> coclass;
  ASSERT_EQ(lib->GetTypeInfoOfGuid(CLSID_Subject, coclass.Out()), S_OK);
  TYPEATTR* attr = nullptr;
  ASSERT_EQ(coclass->GetTypeAttr(&attr), S_OK);
  EXPECT_EQ(attr->wTypeFlags, TYPEFLAG_FCANCREATE);
  EXPECT_EQ(attr->cImplTypes, 1);
  coclass->ReleaseTypeAttr(attr);
  INT flags = 0;
  ASSERT_EQ(coclass->GetImplTypeFlags(0, &flags), S_OK);
  // The default flag tells clients which interface to use when they only name the class.
  EXPECT_EQ(flags, IMPLTYPEFLAG_FDEFAULT);
  HREFTYPE ref = 0;
  // The class holds a reference to the interface, so the name takes two steps: get the reference,
  // then resolve it.
  ASSERT_EQ(coclass->GetRefTypeOfImplType(0, &ref), S_OK);
  com::ComPtr<ITypeInfo> interface_info;
  ASSERT_EQ(coclass->GetRefTypeInfo(ref, interface_info.Out()), S_OK);
  EXPECT_EQ(NameOf(interface_info.get()), "ISubject");
}

TEST(TypeLibrary, FindsNamesOfTypesMembersAndValues) {
  com::ComPtr<ITypeLib> lib = com::CreateTypeLibrary(SubjectLibrary());
  // The names cover a type, a method, an enumeration value and a property; three are spelled in
  // another case than the description, so lookup must ignore case.
  const struct {
    const char16_t* name;
    BOOL found;
  } cases[] = {{u"isubject", 1}, {u"CHOOSE", 1}, {u"pjColourGreen", 1}, {u"size", 1}, {u"nothing", 0}};
  for (const auto& c : cases) {
    // IsName takes a writable buffer, so the literal is copied first.
    std::u16string name = c.name;
    // Starts at neither 0 nor 1, so an answer that was never written would fail.
    BOOL found = -1;
    ASSERT_EQ(lib->IsName(name.data(), 0, &found), S_OK);
    EXPECT_EQ(found, c.found);
  }
  std::u16string size = u"Size";
  ITypeInfo* infos[2] = {};
  MEMBERID ids[2] = {};
  // Goes in as the room in the arrays and comes out as the number of matches.
  USHORT count = 2;
  ASSERT_EQ(lib->FindName(size.data(), 0, infos, ids, &count), S_OK);
  ASSERT_EQ(count, 1);  // a get and a put are one name
  // Echo, Append and Choose take 1 to 3, which leaves 4 for Size.
  EXPECT_EQ(ids[0], 4);
  // FindName hands over a counted pointer in a plain array, so it is released by hand.
  infos[0]->Release();
}

TEST(TypeLibrary, LateBoundCallThroughTheTypeDescription) {
  Subject subject;
  com::ComPtr<ITypeInfo> info = com::InterfaceTypeInfo(SubjectLibrary());
  VARIANT arg;
  VariantInit(&arg);
  arg.vt = VT_BSTR;
  arg.bstrVal = SysAllocString(u"via type info");
  // One positional argument and no named ones.
  DISPPARAMS params{&arg, nullptr, 1, 0};
  VARIANT result;
  VariantInit(&result);
  // DISPID 1 is Echo. The instance is passed as the interface that the description stands for.
  ASSERT_EQ(info->Invoke(static_cast<ISubject*>(&subject), 1, DISPATCH_METHOD, &params, &result, nullptr, nullptr),
            S_OK);
  EXPECT_EQ(com::ToUtf8(result.bstrVal), "via type info");
  VariantClear(&result);
  // The call does not take over the argument, so the caller still frees its string.
  VariantClear(&arg);
}

TEST(TypeLibrary, CountsAsALiveObjectUntilReleased) {
  // The tests compare with this starting count instead of zero, so references held elsewhere do
  // not matter.
  const long before = com::ModuleReferences();
  com::ComPtr<ITypeLib> lib = com::CreateTypeLibrary(SubjectLibrary());
  com::ComPtr<ITypeInfo> info;
  ASSERT_EQ(lib->GetTypeInfo(2, info.Out()), S_OK);
  lib.Reset();
  EXPECT_GT(com::ModuleReferences(), before);  // the description keeps its library alive
  info.Reset();
  // Once the last description is gone, the library it held goes too and the count is back where it
  // began.
  EXPECT_EQ(com::ModuleReferences(), before);
}

}  // namespace
