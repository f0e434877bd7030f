#include "com/variant_util.h"

#include <algorithm>
#include <new>

#include "com/bstr_util.h"
#include "com/dispatch.h"

namespace com {

Variant::Variant(std::int32_t n) : Variant() {
  v_.vt = VT_I4;
  v_.lVal = n;
}
Variant::Variant(std::string_view utf8) : Variant() {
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
Variant::Variant(Variant&& o) noexcept : v_(o.v_) { VariantInit(&o.v_); }
Variant& Variant::operator=(Variant&& o) noexcept {
  std::swap(v_, o.v_);
  return *this;
}

bool IsMissing(const VARIANT& v) {
  const VARIANT* current = &v;
  for (int depth = 0; depth < 4 && current->vt == (VT_BYREF | VT_VARIANT) && current->pvarVal; ++depth) {
    current = current->pvarVal;
  }
  const VARIANT& value = *current;
  if (value.vt == VT_ERROR) return value.scode == DISP_E_PARAMNOTFOUND;
  return value.vt == (VT_ERROR | VT_BYREF) && value.pscode && *value.pscode == DISP_E_PARAMNOTFOUND;
}

}  // namespace com
