/*
 * Turns VARIANTs and HRESULTs into short strings for comparison, and builds the VARIANTs that
 * tests feed in. Render writes a type tag with the value, so 12 as VT_I2 and 12 as VT_I4 stay
 * distinct, while Code names a failure. The builders return by value, and whoever receives a text
 * VARIANT must clear it.
 */
#pragma once
// Test output of a VARIANT or a failed call as one short string, so a table column can hold it.
#include <cstdio>
#include <string>

#include "com/bstr.h"
#include "com/types.h"
#include "com/variant.h"
#include "common/utf.h"

namespace testing_com {

inline std::string Render(const VARIANT& v) {
  char buffer[64];
  switch (v.vt) {
    case VT_EMPTY: return "EMPTY";
    case VT_I2: return "I2:" + std::to_string(v.iVal);
    case VT_I4: return "I4:" + std::to_string(v.lVal);
    case VT_UI1: return "UI1:" + std::to_string(v.bVal);
    case VT_BOOL: return "BOOL:" + std::to_string(v.boolVal);
    // Seventeen significant digits tell two different doubles apart, so 0.1 shows as
    // 0.10000000000000001 while -0.25 stays short.
    case VT_R8: std::snprintf(buffer, sizeof buffer, "R8:%.17g", v.dblVal); return buffer;
    // The length comes from the BSTR, so an embedded null does not cut the text.
    case VT_BSTR: return "BSTR:" + common::Utf16ToUtf8(std::u16string(v.bstrVal, SysStringLen(v.bstrVal)));
    // Other tags show only their number: VT_NULL gives "vt 1".
    default: return "vt " + std::to_string(v.vt);
  }
}

inline std::string Code(HRESULT hr) {
  switch (hr) {
    case S_OK: return "ok";
    case E_FAIL: return "fail";
    case E_NOTIMPL: return "not implemented";
    case DISP_E_TYPEMISMATCH: return "mismatch";
    case DISP_E_OVERFLOW: return "overflow";
    case DISP_E_BADVARTYPE: return "bad type";
    case DISP_E_MEMBERNOTFOUND: return "member not found";
    case DISP_E_PARAMNOTFOUND: return "param not found";
    case DISP_E_BADPARAMCOUNT: return "bad param count";
    case DISP_E_PARAMNOTOPTIONAL: return "param not optional";
    case DISP_E_EXCEPTION: return "exception";
    case DISP_E_UNKNOWNNAME: return "unknown name";
    // An unlisted code still shows its value as eight hexadecimal digits; with the prefix and the
    // terminator that takes 12 of the 16 bytes.
    default: {
      char text[16];
      std::snprintf(text, sizeof text, "hr %08X", static_cast<unsigned>(hr));
      return text;
    }
  }
}

inline VARIANT Text(const char* utf8) {
  VARIANT v;
  VariantInit(&v);
  v.vt = VT_BSTR;
  const std::u16string wide = common::Utf8ToUtf16(utf8);
  v.bstrVal = SysAllocStringLen(wide.data(), static_cast<UINT>(wide.size()));
  return v;
}
// Sets the tag but no value, which is enough for VT_EMPTY or VT_NULL; for other types the caller
// fills in the matching member.
inline VARIANT Of(VARTYPE vt) {
  VARIANT v;
  VariantInit(&v);
  v.vt = vt;
  return v;
}
inline VARIANT I2(SHORT n) {
  VARIANT v = Of(VT_I2);
  v.iVal = n;
  return v;
}
inline VARIANT I4(LONG n) {
  VARIANT v = Of(VT_I4);
  v.lVal = n;
  return v;
}
inline VARIANT R8(double d) {
  VARIANT v = Of(VT_R8);
  v.dblVal = d;
  return v;
}
inline VARIANT Bool(bool b) {
  // VARIANT_TRUE is -1, so true renders as "BOOL:-1".
  VARIANT v = Of(VT_BOOL);
  v.boolVal = b ? VARIANT_TRUE : VARIANT_FALSE;
  return v;
}
// Automation marks a left-out optional argument with this error code inside a VT_ERROR, not with
// VT_EMPTY.
inline VARIANT Missing() {
  VARIANT v = Of(VT_ERROR);
  v.scode = DISP_E_PARAMNOTFOUND;
  return v;
}

}  // namespace testing_com
