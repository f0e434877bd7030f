// VariantChangeType: conversions between the value kinds, with the rules of the automation
// runtime: numbers round half to even, out-of-range values fail with DISP_E_OVERFLOW, Null and
// error values convert to nothing, an object converts through its default value.
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string>

#include "com/bstr.h"
#include "com/dispatch.h"
#include "com/variant.h"
#include "common/utf.h"
#include "common/value.h"
#include "variant_view.h"

namespace {

bool IsObject(VARTYPE vt) { return vt == VT_DISPATCH || vt == VT_UNKNOWN; }

// Text holding a decimal number, with blanks around it allowed ("12", " -1.5e3 ").
HRESULT ParseNumber(BSTR text, double& out) {
  // The text is narrowed to ASCII first, so any other character is a type mismatch. A null BSTR
  // has length 0 and fails below like blank text.
  std::string ascii;
  const UINT length = SysStringLen(text);
  for (UINT i = 0; i < length; ++i) {
    if (text[i] > 0x7F) return DISP_E_TYPEMISMATCH;
    ascii.push_back(static_cast<char>(text[i]));
  }
  std::size_t begin = ascii.find_first_not_of(" \t");
  if (begin == std::string::npos) return DISP_E_TYPEMISMATCH;
  std::size_t end = ascii.find_last_not_of(" \t") + 1;
  const std::string number = ascii.substr(begin, end - begin);
  // Checked by hand: strtod would also take hexadecimal, "inf" and "nan".
  std::size_t i = 0;
  if (number[i] == '+' || number[i] == '-') ++i;
  std::size_t digits = 0;
  while (i < number.size() && std::isdigit(static_cast<unsigned char>(number[i]))) ++i, ++digits;
  if (i < number.size() && number[i] == '.') {
    ++i;
    while (i < number.size() && std::isdigit(static_cast<unsigned char>(number[i]))) ++i, ++digits;
  }
  // Digits on both sides of the point count together, so "5." and ".5" pass while "." and "-" do
  // not.
  if (digits == 0) return DISP_E_TYPEMISMATCH;
  if (i < number.size() && (number[i] == 'e' || number[i] == 'E')) {
    ++i;
    if (i < number.size() && (number[i] == '+' || number[i] == '-')) ++i;
    std::size_t exponent_digits = 0;
    while (i < number.size() && std::isdigit(static_cast<unsigned char>(number[i]))) ++i, ++exponent_digits;
    if (exponent_digits == 0) return DISP_E_TYPEMISMATCH;
  }
  // Leftovers mean the text is no number: "12 3" stops at the inner blank and "0x10" at the x.
  if (i != number.size()) return DISP_E_TYPEMISMATCH;
  // The grammar is settled by now, so only size can fail: "1e400" becomes infinity and reports
  // DISP_E_OVERFLOW.
  out = std::strtod(number.c_str(), nullptr);
  return std::isinf(out) ? DISP_E_OVERFLOW : S_OK;
}

// Compares whole strings without trimming blanks: the loop ends with the shorter one, and the
// final test rejects "tru" and "truer" for the word "true".
bool EqualsIgnoringCase(BSTR text, const char* word) {
  const UINT length = SysStringLen(text);
  UINT i = 0;
  for (; i < length && word[i]; ++i) {
    // The range test comes first because tolower is defined only for unsigned char values and EOF.
    if (text[i] > 0x7F || std::tolower(text[i]) != std::tolower(static_cast<unsigned char>(word[i]))) return false;
  }
  return i == length && !word[i];
}

// Any numeric kind (and Empty, Boolean, text) as a double.
HRESULT ToDouble(const VARIANT& v, double& out) {
  switch (v.vt) {
    case VT_EMPTY: out = 0; return S_OK;
    case VT_I2: out = v.iVal; return S_OK;
    case VT_I4: out = v.lVal; return S_OK;
    case VT_R4: out = v.fltVal; return S_OK;
    case VT_R8: out = v.dblVal; return S_OK;
    case VT_BOOL: out = v.boolVal ? -1 : 0; return S_OK;
    case VT_I1: out = v.cVal; return S_OK;
    case VT_UI1: out = v.bVal; return S_OK;
    case VT_UI2: out = v.uiVal; return S_OK;
    case VT_UI4: out = v.ulVal; return S_OK;
    case VT_I8: out = static_cast<double>(v.llVal); return S_OK;
    case VT_UI8: out = static_cast<double>(v.ullVal); return S_OK;
    case VT_INT: out = v.intVal; return S_OK;
    case VT_UINT: out = v.uintVal; return S_OK;
    case VT_BSTR: return ParseNumber(v.bstrVal, out);
    default: return DISP_E_TYPEMISMATCH;
  }
}

// Rounds before testing the range, so for a VT_I2 target 32767.4 gives 32767 while 32767.5 becomes
// 32768 and overflows; 2.5 gives 2 and 3.5 gives 4. On failure out is untouched.
HRESULT ToInteger(const VARIANT& v, std::int64_t min, std::int64_t max, std::int64_t& out) {
  std::int64_t whole;
  if (v.vt == VT_I8) {
    whole = v.llVal;
  } else {
    double d;
    const HRESULT hr = ToDouble(v, d);
    if (FAILED(hr)) return hr;
    d = std::nearbyint(d);  // the default rounding mode: half to even
    // Written as a negation so that NaN, which fails both comparisons, is refused too; the cast
    // below would be undefined for it.
    if (!(d >= static_cast<double>(min) && d <= static_cast<double>(max))) return DISP_E_OVERFLOW;
    whole = static_cast<std::int64_t>(d);
  }
  if (whole < min || whole > max) return DISP_E_OVERFLOW;
  out = whole;
  return S_OK;
}

HRESULT ToBool(const VARIANT& v, bool& out) {
  // The two words are tried first; other text must parse as a number, so "0.0" is false, "2" is
  // true and "yes" is a type mismatch.
  if (v.vt == VT_BSTR) {
    if (EqualsIgnoringCase(v.bstrVal, "true")) return out = true, S_OK;
    if (EqualsIgnoringCase(v.bstrVal, "false")) return out = false, S_OK;
  }
  double d;
  const HRESULT hr = ToDouble(v, d);
  if (FAILED(hr)) return hr;
  out = d != 0;
  return S_OK;
}

// The shortest text with at most 7 significant digits that reads back as the same float.
std::string FloatToText(float f) {
  if (f == 0) return "0";
  char buffer[32];
  // Adds digits until the text reads back: 0.1f stops at "0.1" after one. A value that needs more
  // than 7 keeps the 7-digit form, 16777216 giving "1.677722E+07".
  for (int precision = 1; precision <= 7; ++precision) {
    std::snprintf(buffer, sizeof buffer, "%.*G", precision, static_cast<double>(f));
    if (std::strtof(buffer, nullptr) == f) break;
  }
  return buffer;
}

// VT_BSTR has no case because Convert copies strings itself; other kinds without one, such as
// VT_DATE and VT_CY, are a type mismatch.
HRESULT ToText(const VARIANT& v, USHORT flags, std::string& out) {
  switch (v.vt) {
    case VT_EMPTY: out.clear(); return S_OK;
    case VT_BOOL:
      if (flags & VARIANT_ALPHABOOL) {
        out = v.boolVal ? "True" : "False";
      } else {
        out = v.boolVal ? "-1" : "0";
      }
      return S_OK;
    case VT_R4:
      if (!std::isfinite(v.fltVal)) return DISP_E_TYPEMISMATCH;
      out = FloatToText(v.fltVal);
      return S_OK;
    case VT_R8:
      if (!std::isfinite(v.dblVal)) return DISP_E_TYPEMISMATCH;
      out = common::DoubleToText(v.dblVal);
      return S_OK;
    case VT_I8: out = std::to_string(v.llVal); return S_OK;
    case VT_UI8: out = std::to_string(v.ullVal); return S_OK;
    case VT_I2: case VT_I4: case VT_I1: case VT_UI1: case VT_UI2: case VT_UI4: case VT_INT: case VT_UINT: {
      std::int64_t whole;
      // The full int64 range cannot reject these kinds: none has more than 32 bits, which a double
      // holds exactly.
      const HRESULT hr = ToInteger(v, std::numeric_limits<std::int64_t>::min(),
                                   std::numeric_limits<std::int64_t>::max(), whole);
      if (FAILED(hr)) return hr;
      out = std::to_string(whole);
      return S_OK;
    }
    default: return DISP_E_TYPEMISMATCH;
  }
}

// The value of an object's default property, fetched with a property read of DISPID_VALUE.
HRESULT DefaultValue(const VARIANT& object, VARIANT& value) {
  IDispatch* dispatch = nullptr;
  HRESULT hr;
  if (object.vt == VT_DISPATCH) {
    if (!object.pdispVal) return DISP_E_TYPEMISMATCH;
    dispatch = object.pdispVal;
    // Matches the reference QueryInterface takes in the other branch, so one Release serves both.
    dispatch->AddRef();
  } else {
    if (!object.punkVal) return DISP_E_TYPEMISMATCH;
    hr = object.punkVal->QueryInterface(IID_IDispatch, reinterpret_cast<void**>(&dispatch));
    if (FAILED(hr)) return DISP_E_TYPEMISMATCH;
  }
  DISPPARAMS none = {nullptr, nullptr, 0, 0};
  // Invoke writes its result here and the failure path clears it, so it must be initialised first.
  // On success the caller owns the value and clears it.
  VariantInit(&value);
  hr = dispatch->Invoke(DISPID_VALUE, GUID_NULL, LOCALE_USER_DEFAULT, DISPATCH_PROPERTYGET, &none, &value, nullptr,
                        nullptr);
  dispatch->Release();
  if (FAILED(hr)) {
    VariantClear(&value);
    return DISP_E_TYPEMISMATCH;
  }
  return S_OK;
}

HRESULT Convert(const VARIANT& source, USHORT flags, VARTYPE target, VARIANT& out, int depth);

// Reads punkVal even for VT_DISPATCH, since both pointers share the union's storage and IDispatch
// derives from IUnknown. A null pointer converts only to its own kind; otherwise QueryInterface
// supplies the reference that out then owns.
HRESULT ConvertObject(const VARIANT& source, VARTYPE target, VARIANT& out) {
  if (!source.punkVal) {
    if (source.vt != target) return DISP_E_TYPEMISMATCH;
    out.vt = target;
    out.punkVal = nullptr;
    return S_OK;
  }
  if (target == VT_DISPATCH) {
    IDispatch* dispatch = nullptr;
    if (FAILED(source.punkVal->QueryInterface(IID_IDispatch, reinterpret_cast<void**>(&dispatch)))) {
      return DISP_E_TYPEMISMATCH;
    }
    out.vt = VT_DISPATCH;
    out.pdispVal = dispatch;
    return S_OK;
  }
  IUnknown* unknown = nullptr;
  if (FAILED(source.punkVal->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(&unknown)))) {
    return DISP_E_TYPEMISMATCH;
  }
  out.vt = VT_UNKNOWN;
  out.punkVal = unknown;
  return S_OK;
}

// On success out owns its value; source is only read, and must be a different VARIANT because out
// is reset first. Objects, Null and error values are settled before the switch, which therefore
// sees plain values only. The tag is written last, so after a failure out is still VT_EMPTY and
// needs no clearing.
HRESULT Convert(const VARIANT& source, USHORT flags, VARTYPE target, VARIANT& out, int depth) {
  VariantInit(&out);
  if (IsObject(target)) {
    if (!IsObject(source.vt)) return DISP_E_TYPEMISMATCH;
    return ConvertObject(source, target, out);
  }
  if (IsObject(source.vt)) {
    // A default value may itself be an object. Depths 0 to 4 allow one read each, so a sixth
    // object in the chain is refused, which also ends a cycle of objects returning each other.
    if (flags & VARIANT_NOVALUEPROP || depth > 4) return DISP_E_TYPEMISMATCH;
    VARIANT value;
    HRESULT hr = DefaultValue(source, value);
    if (FAILED(hr)) return hr;
    hr = Convert(value, flags, target, out, depth + 1);
    VariantClear(&value);
    return hr;
  }
  if (source.vt == VT_NULL || source.vt == VT_ERROR) {
    if (source.vt != target) return DISP_E_TYPEMISMATCH;
    // A bitwise copy is enough, as neither kind owns anything.
    out = source;
    return S_OK;
  }
  HRESULT hr = S_OK;
  std::int64_t whole = 0;
  switch (target) {
    case VT_EMPTY: return S_OK;
    case VT_I2:
      hr = ToInteger(source, std::numeric_limits<SHORT>::min(), std::numeric_limits<SHORT>::max(), whole);
      if (SUCCEEDED(hr)) out.iVal = static_cast<SHORT>(whole);
      break;
    case VT_I4:
      hr = ToInteger(source, std::numeric_limits<LONG>::min(), std::numeric_limits<LONG>::max(), whole);
      if (SUCCEEDED(hr)) out.lVal = static_cast<LONG>(whole);
      break;
    case VT_UI1:
      hr = ToInteger(source, 0, 255, whole);
      if (SUCCEEDED(hr)) out.bVal = static_cast<BYTE>(whole);
      break;
    case VT_R8: hr = ToDouble(source, out.dblVal); break;
    case VT_BOOL: {
      bool b = false;
      hr = ToBool(source, b);
      if (SUCCEEDED(hr)) out.boolVal = b ? VARIANT_TRUE : VARIANT_FALSE;
      break;
    }
    case VT_BSTR: {
      if (source.vt == VT_BSTR) {
        out.bstrVal = SysAllocStringByteLen(reinterpret_cast<const char*>(source.bstrVal),
                                            SysStringByteLen(source.bstrVal));
        // A null source counts as an empty string, so a null result is an error only when the
        // source was not null.
        if (source.bstrVal && !out.bstrVal) return E_OUTOFMEMORY;
        break;
      }
      std::string text;
      hr = ToText(source, flags, text);
      if (FAILED(hr)) return hr;
      const std::u16string wide = common::Utf8ToUtf16(text);
      out.bstrVal = SysAllocStringLen(wide.data(), static_cast<UINT>(wide.size()));
      if (!out.bstrVal) return E_OUTOFMEMORY;
      break;
    }
    // VT_R4 is accepted as a source but, like VT_DATE, is no target.
    default: return DISP_E_BADVARTYPE;
  }
  if (FAILED(hr)) return hr;
  out.vt = target;
  return S_OK;
}

}  // namespace

HRESULT VariantChangeType(VARIANTARG* pvargDest, const VARIANTARG* pvarSrc, USHORT wFlags, VARTYPE vt) {
  if (!pvargDest || !pvarSrc) return E_INVALIDARG;
  if (vt & (VT_BYREF | VT_ARRAY)) return DISP_E_BADVARTYPE;
  VARIANT source;
  HRESULT hr = com::runtime::Dereference(*pvarSrc, source);
  if (FAILED(hr)) return hr;
  // Dereference returns values that are no references unchecked, so arrays and unknown tags are
  // stopped here.
  if (source.vt & VT_ARRAY || !com::runtime::IsKnownScalarType(source.vt)) return DISP_E_BADVARTYPE;
  // The result is built apart: the destination may be the source.
  VARIANT result;
  hr = Convert(source, wFlags, vt, result, 0);
  if (FAILED(hr)) return hr;
  hr = VariantClear(pvargDest);
  // VariantClear refused the destination's old tag and left it as it was, so the result must be
  // freed or it would leak.
  if (FAILED(hr)) {
    VariantClear(&result);
    return hr;
  }
  *pvargDest = result;
  return S_OK;
}
