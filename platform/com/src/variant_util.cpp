/*
 * Builds, copies and converts VARIANT values through the automation API and turns its HRESULT
 * failures into exceptions. TextOf and LongOf go through Converted, which makes a temporary of the
 * wanted type or throws a ComError that says what could not be read. IsMissing and ObjectOf first
 * look through nested VARIANT references with Followed. InvokeByName looks a name up, calls the
 * member and hands back its result.
 */
#include "com/variant_util.h"

#include <algorithm>
#include <new>

#include "com/bstr_util.h"
#include "com/error.h"
#include "common/utf.h"

namespace com {
namespace {

// Stops after four levels, so a reference that leads back to itself cannot loop forever.
const VARIANT& Followed(const VARIANT& v) {
  const VARIANT* current = &v;
  for (int depth = 0; depth < 4 && current->vt == (VT_BYREF | VT_VARIANT) && current->pvarVal; ++depth) {
    current = current->pvarVal;
  }
  return *current;
}

std::string DescribeFailure(HRESULT hr) {
  switch (hr) {
    case DISP_E_TYPEMISMATCH: return "type mismatch";
    case DISP_E_OVERFLOW: return "overflow";
    case DISP_E_BADVARTYPE: return "a value of an unsupported kind";
    default: return "conversion failed";
  }
}

Variant Converted(const VARIANT& v, VARTYPE vt, const char* what) {
  Variant out;
  const HRESULT hr = VariantChangeType(out.get(), &v, VARIANT_ALPHABOOL, vt);
  if (FAILED(hr)) {
    const VARIANT& value = Followed(v);
    std::string kind;
    if (IsMissing(value)) {
      kind = "a missing argument";
    } else if (value.vt == VT_NULL) {
      kind = "Null";
    } else if (value.vt & VT_ARRAY) {
      kind = "an array";
    } else if (value.vt == VT_DISPATCH || value.vt == VT_UNKNOWN) {
      kind = "an object without a value";
    } else {
      kind = "this value";
    }
    // Overflow keeps its own code and other failures become a type mismatch, while the text still
    // describes the original one, as in "cannot read Null as text (type mismatch)".
    throw ComError(hr == DISP_E_OVERFLOW ? hr : DISP_E_TYPEMISMATCH,
                   std::string("cannot read ") + kind + " as " + what + " (" + DescribeFailure(hr) + ")");
  }
  return out;
}

}  // namespace

Variant::Variant(std::int32_t n) : Variant() {
  v_.vt = VT_I4;
  v_.lVal = n;
}
Variant::Variant(std::string_view utf8) : Variant() {
  // Allocated before the kind is set, so a throw here never leaves a VT_BSTR without its string.
  v_.bstrVal = AllocateBstr(utf8);
  v_.vt = VT_BSTR;
}
Variant::Variant(bool b) : Variant() {
  v_.vt = VT_BOOL;
  v_.boolVal = b ? VARIANT_TRUE : VARIANT_FALSE;
}
Variant Variant::Missing() {
  Variant m;
  m.v_.vt = VT_ERROR;
  m.v_.scode = DISP_E_PARAMNOTFOUND;
  return m;
}
Variant Variant::Object(IDispatch* object) {
  Variant o;
  if (object) object->AddRef();
  o.v_.vt = VT_DISPATCH;
  o.v_.pdispVal = object;
  return o;
}
Variant::Variant(const Variant& o) : Variant() {
  if (FAILED(VariantCopy(&v_, &o.v_))) throw std::bad_alloc();
}
Variant& Variant::operator=(const Variant& o) {
  if (this != &o) {
    Variant copy(o);
    std::swap(v_, copy.v_);
  }
  return *this;
}
// The bits move over and VariantInit resets the source without freeing anything, so a string or
// reference keeps one owner.
Variant::Variant(Variant&& o) noexcept : v_(o.v_) { VariantInit(&o.v_); }
Variant& Variant::operator=(Variant&& o) noexcept {
  std::swap(v_, o.v_);
  return *this;
}

bool IsMissing(const VARIANT& v) {
  const VARIANT& value = Followed(v);
  if (value.vt == VT_ERROR) return value.scode == DISP_E_PARAMNOTFOUND;
  return value.vt == (VT_ERROR | VT_BYREF) && value.pscode && *value.pscode == DISP_E_PARAMNOTFOUND;
}

ComPtr<IDispatch> ObjectOf(const VARIANT& v) {
  const VARIANT& value = Followed(v);
  IUnknown* unknown = nullptr;
  if (value.vt == VT_DISPATCH || value.vt == VT_UNKNOWN) {
    // Both kinds are read through punkVal, since IDispatch derives from IUnknown and the pointers
    // share the union's storage.
    unknown = value.punkVal;
  } else if ((value.vt == (VT_DISPATCH | VT_BYREF) || value.vt == (VT_UNKNOWN | VT_BYREF)) && value.ppunkVal) {
    unknown = *value.ppunkVal;
  }
  ComPtr<IDispatch> object;
  // An object without IDispatch leaves the pointer empty, just as a value without an object does.
  if (unknown) unknown->QueryInterface(IID_IDispatch, object.OutVoid());
  return object;
}

std::string TextOf(const VARIANT& v) { return ToUtf8(Converted(v, VT_BSTR, "text")->bstrVal); }

std::int32_t LongOf(const VARIANT& v) { return Converted(v, VT_I4, "a whole number")->lVal; }

Variant InvokeByName(IDispatch* object, std::string_view name, WORD flags, std::vector<Variant> arguments) {
  if (!object) throw ComError(E_POINTER, "no object to call " + std::string(name) + " on");
  std::u16string wide = common::Utf8ToUtf16(name);
  LPOLESTR names[] = {wide.data()};
  DISPID id = DISPID_UNKNOWN;
  HRESULT hr = object->GetIDsOfNames(GUID_NULL, names, 1, LOCALE_USER_DEFAULT, &id);
  if (FAILED(hr)) throw ComError(hr, "the object has no member " + std::string(name));
  // DISPPARAMS holds the arguments last to first.
  std::vector<VARIANT> reversed;
  // Plain copies of the structs that own nothing: `arguments` keeps the strings and references
  // alive until the call is over.
  for (auto it = arguments.rbegin(); it != arguments.rend(); ++it) reversed.push_back(*it->get());
  // A property put names its new value with DISPID_PROPERTYPUT. Named arguments come first in the
  // array, so that is the last one given, and a put needs at least one.
  DISPID put = DISPID_PROPERTYPUT;
  const bool is_put = flags & (DISPATCH_PROPERTYPUT | DISPATCH_PROPERTYPUTREF);
  DISPPARAMS params = {reversed.data(), is_put ? &put : nullptr, static_cast<UINT>(reversed.size()),
                       is_put ? 1u : 0u};
  Variant result;
  EXCEPINFO exception{};
  UINT argument_error = 0;
  hr = object->Invoke(id, GUID_NULL, LOCALE_USER_DEFAULT, flags, &params, result.get(), &exception, &argument_error);
  // The caller owns the exception strings, so they are taken over or freed before the throw below.
  Bstr description = Bstr::Attach(exception.bstrDescription);
  SysFreeString(exception.bstrSource);
  SysFreeString(exception.bstrHelpFile);
  if (FAILED(hr)) {
    std::string text = std::string(name) + " failed";
    if (description.get()) text += ": " + ToUtf8(description.get());
    throw ComError(hr == DISP_E_EXCEPTION && exception.scode ? exception.scode : hr, text);
  }
  return result;
}

}  // namespace com
