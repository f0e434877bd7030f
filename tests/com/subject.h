/*
 * Defines one COM object three ways that must agree: the C++ interface ISubject, the dispatch
 * table built from its methods, and the library description that points to that table. Late-bound
 * calls enter Subject through GetIDsOfNames and Invoke, go to the table, and come back to the
 * virtual methods. Type information is made from the same description, so a changed member shows
 * up in the calls as well as in the type library tests.
 */
#pragma once
// A small dual interface for the dispatch and type-information tests: one member of every
// parameter form the description supports.
#include <atomic>
#include <stdexcept>
#include <string>

#include "com/bstr_util.h"
#include "com/dispatch_table.h"
#include "com/error.h"
#include "com/module.h"
#include "com/type_library.h"
#include "com/variant_util.h"

namespace testing_com {

constexpr IID IID_ISubject = {0x1B0C7E52, 0x3D1F, 0x4C59, {0x9A, 0x60, 0x2E, 0x44, 0x71, 0x0B, 0x5C, 0x13}};
constexpr CLSID CLSID_Subject = {0x1B0C7E53, 0x3D1F, 0x4C59, {0x9A, 0x60, 0x2E, 0x44, 0x71, 0x0B, 0x5C, 0x13}};
constexpr GUID LIBID_Subject = {0x1B0C7E54, 0x3D1F, 0x4C59, {0x9A, 0x60, 0x2E, 0x44, 0x71, 0x0B, 0x5C, 0x13}};

// The fixed LONG base lets the enumeration hold values outside the two named ones without
// undefined behaviour.
enum pjColour : LONG { pjColourRed = 1, pjColourGreen = 2 };

// The declaration order sets the vtable slots after the seven of IDispatch; the type library test
// expects Echo in the first of them and nine members in total.
class ISubject : public IDispatch {
 public:
  virtual HRESULT Echo(BSTR text, BSTR* result) = 0;
  virtual HRESULT Append(BSTR* text, BSTR suffix) = 0;  // writes back
  // colour * 100 + 1 when extra is left out, else + 2
  virtual HRESULT Choose(pjColour colour, VARIANT* extra, LONG* result) = 0;
  virtual HRESULT put_Size(LONG value) = 0;
  virtual HRESULT get_Size(LONG* result) = 0;
  virtual HRESULT put_Secret(BSTR value) = 0;
  virtual HRESULT Negate(VARIANT_BOOL flag, VARIANT_BOOL* result) = 0;
  virtual HRESULT Mark(VARIANT* target) = 0;  // writes 7 into target
  virtual HRESULT Fail(BSTR description) = 0;

 protected:
  // Not public, so nobody can delete an object through the interface; lifetime goes through
  // Release.
  ~ISubject() = default;
};

inline const com::DispatchTable& SubjectTable() {
  using com::Param;
  using S = ISubject;
  // The order matters to the tests: Echo has DISPID 1, Size has 4, and Choose is function index 2.
  // The put and the get of Size are two entries under one name and share an id.
  static const com::DispatchTable table({
      com::Method<&S::Echo>("Echo", {"text"}),
      com::Method<&S::Append>("Append", {"text", "suffix"}),
      com::Method<&S::Choose>("Choose", {Param("colour").Enum("pjColour"), Param("extra").Optional()}),
      com::PropertyPut<&S::put_Size>("Size"),
      com::PropertyGet<&S::get_Size>("Size"),
      com::PropertyPut<&S::put_Secret>("Secret"),
      com::Method<&S::Negate>("Negate", {"flag"}),
      com::Method<&S::Mark>("Mark", {"target"}),
      com::Method<&S::Fail>("Fail", {"description"}),
  });
  return table;
}

inline const com::LibraryDescription& SubjectLibrary() {
  // Static, like the table whose address it keeps, so both outlive the calls that use them. The
  // numbers 2 and 5 are the major and minor version, 0x409 is the language. pjEmpty covers an
  // enumeration without values.
  static const com::LibraryDescription library{
      "SubjectLib",
      LIBID_Subject,
      "test library",
      2,
      5,
      0x409,
      {{"pjColour", {{"pjColourRed", pjColourRed}, {"pjColourGreen", pjColourGreen}}},
       {"pjEmpty", {}}},
      {"ISubject", IID_ISubject, "the subject",
       TYPEFLAG_FDUAL | TYPEFLAG_FOLEAUTOMATION | TYPEFLAG_FDISPATCHABLE, &SubjectTable()},
      {"Subject", CLSID_Subject, "a subject", TYPEFLAG_FCANCREATE},
  };
  return library;
}

class Subject final : public ISubject {
 public:
  // A living Subject counts as a module reference, given back in the destructor; tests that
  // compare the count must keep this in mind.
  Subject() { com::ModuleAddRef(); }
  ~Subject() { com::ModuleRelease(); }

  HRESULT QueryInterface(REFIID riid, void** ppv) override {
    // The three interfaces form one inheritance chain, so a single pointer answers for each of
    // them. Other ids get a null pointer along with the error.
    if (riid == IID_IUnknown || riid == IID_IDispatch || riid == IID_ISubject) {
      *ppv = static_cast<ISubject*>(this);
      AddRef();
      return S_OK;
    }
    *ppv = nullptr;
    return E_NOINTERFACE;
  }
  ULONG AddRef() override { return ++references; }
  ULONG Release() override { return --references; }  // lives on the test's stack
  HRESULT GetTypeInfoCount(UINT* n) override {
    *n = 1;
    return S_OK;
  }
  // Detach passes the reference on to the caller, who has to release it. The index and the locale
  // are ignored.
  HRESULT GetTypeInfo(UINT, LCID, ITypeInfo** out) override {
    *out = com::InterfaceTypeInfo(SubjectLibrary()).Detach();
    return S_OK;
  }
  HRESULT GetIDsOfNames(REFIID, LPOLESTR* names, UINT count, LCID, DISPID* ids) override {
    return SubjectTable().GetIDsOfNames(names, count, ids);
  }
  HRESULT Invoke(DISPID id, REFIID, LCID, WORD flags, DISPPARAMS* params, VARIANT* result, EXCEPINFO* exception,
                 UINT* argument_error) override {
    // The table is built from members of ISubject, so the object is handed over as that interface.
    return SubjectTable().Invoke(static_cast<ISubject*>(this), id, flags, params, result, exception, argument_error);
  }

  // The copy uses the stored length, so text with embedded nulls comes back whole.
  HRESULT Echo(BSTR text, BSTR* result) override {
    *result = SysAllocStringLen(text, SysStringLen(text));
    return S_OK;
  }
  HRESULT Append(BSTR* text, BSTR suffix) override {
    // The joined text is finished before the reallocation, which may free the storage that *text
    // still points to.
    const std::u16string joined = com::ToUtf16(*text) + com::ToUtf16(suffix);
    SysReAllocStringLen(text, joined.data(), static_cast<UINT>(joined.size()));
    return S_OK;
  }
  // Green with extra left out gives 2 * 100 + 1 = 201; with extra present it gives 202. This lets
  // a test see from one number what arrived.
  HRESULT Choose(pjColour colour, VARIANT* extra, LONG* result) override {
    *result = colour * 100 + (com::IsMissing(*extra) ? 1 : 2);
    return S_OK;
  }
  HRESULT put_Size(LONG value) override {
    size = value;
    return S_OK;
  }
  HRESULT get_Size(LONG* result) override {
    *result = size;
    return S_OK;
  }
  // The interface has no getter for this property, so tests read the public field instead.
  HRESULT put_Secret(BSTR value) override {
    secret = com::ToUtf8(value);
    return S_OK;
  }
  // A flag other than 0 counts as true, while the answer is strictly 0 or -1.
  HRESULT Negate(VARIANT_BOOL flag, VARIANT_BOOL* result) override {
    *result = flag ? VARIANT_FALSE : VARIANT_TRUE;
    return S_OK;
  }
  HRESULT Mark(VARIANT* target) override {
    // Frees what the target held before the tag is overwritten; afterwards a string or object in
    // it could no longer be released.
    VariantClear(target);
    target->vt = VT_I4;
    target->lVal = 7;
    return S_OK;
  }
  HRESULT Fail(BSTR description) override {
    // The throw happens inside com::Guarded, and what Guarded returns becomes the HRESULT of the
    // method; the description travels as the exception's message.
    return com::Guarded("Test.Subject", IID_ISubject, [&] { throw std::runtime_error(com::ToUtf8(description)); });
  }

  // Starts at 1 for the owner on the stack. Release never deletes, so balanced use brings the
  // count back to 1.
  std::atomic<ULONG> references{1};
  LONG size = 0;
  std::string secret;
};

}  // namespace testing_com
