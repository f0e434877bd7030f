/*
 * Manages the lifetime of a VARIANT: initialising, freeing, copying and following references. The
 * tag decides whether a value owns anything: plain strings and object pointers do, while VT_BYREF
 * values borrow. Dereference yields a view that owns nothing, which VariantCopyInd turns into an
 * owned value through VariantCopy. Both copy functions finish the new value before clearing the
 * destination, so a failure leaves the destination as it was.
 */
#include <cstring>

#include "com/bstr.h"
#include "com/dispatch.h"
#include "com/variant.h"
#include "variant_view.h"

namespace com::runtime {

// Accepts 0 to 14 and 16 to 23. Flag bits such as VT_BYREF push a tag out of range, so callers
// test or strip them first.
bool IsKnownScalarType(VARTYPE vt) {
  return (vt <= VT_DECIMAL) || (vt >= VT_I1 && vt <= VT_UINT);
}

// The view shares strings and object pointers with the source, so it must not be cleared or
// outlive what it was read from. A value that is no reference passes through whatever its tag,
// arrays included, so callers check the tag themselves.
HRESULT Dereference(const VARIANT& v, VARIANT& view) {
  const VARIANT* current = &v;
  // A reference to a VARIANT may hold another reference; a few steps are plenty.
  for (int depth = 0; depth < 4; ++depth) {
    if (!(current->vt & VT_BYREF)) {
      view = *current;
      return S_OK;
    }
    const VARTYPE base = current->vt & static_cast<VARTYPE>(~VT_BYREF);
    if (!current->byref) return E_INVALIDARG;
    if (base == VT_VARIANT) {
      // Each pass inspects one VARIANT: three references in a row and then a value succeed, while
      // a fourth VARIANT reference ends in DISP_E_BADVARTYPE.
      current = current->pvarVal;
      continue;
    }
    if (base & VT_ARRAY || !IsKnownScalarType(base) || base == VT_DECIMAL || base == VT_EMPTY ||
        base == VT_NULL) {
      return DISP_E_BADVARTYPE;
    }
    std::memset(&view, 0, sizeof view);
    view.vt = base;
    switch (base) {
      case VT_I2: view.iVal = *current->piVal; break;
      case VT_I4: view.lVal = *current->plVal; break;
      case VT_R4: view.fltVal = *current->pfltVal; break;
      case VT_R8: view.dblVal = *current->pdblVal; break;
      case VT_CY: view.cyVal = *current->pllVal; break;
      case VT_DATE: view.date = *current->pdate; break;
      case VT_BSTR: view.bstrVal = *current->pbstrVal; break;
      case VT_DISPATCH: view.pdispVal = *current->ppdispVal; break;
      case VT_ERROR: view.scode = *current->pscode; break;
      case VT_BOOL: view.boolVal = *current->pboolVal; break;
      case VT_UNKNOWN: view.punkVal = *current->ppunkVal; break;
      case VT_I1: view.cVal = *static_cast<const char*>(current->byref); break;
      case VT_UI1: view.bVal = *current->pbVal; break;
      case VT_UI2: view.uiVal = *static_cast<const USHORT*>(current->byref); break;
      case VT_UI4: view.ulVal = *static_cast<const ULONG*>(current->byref); break;
      case VT_I8: view.llVal = *current->pllVal; break;
      case VT_UI8: view.ullVal = *static_cast<const ULONGLONG*>(current->byref); break;
      case VT_INT: view.intVal = *static_cast<const INT*>(current->byref); break;
      case VT_UINT: view.uintVal = *static_cast<const UINT*>(current->byref); break;
      default: return DISP_E_BADVARTYPE;
    }
    return S_OK;
  }
  return DISP_E_BADVARTYPE;
}

}  // namespace com::runtime

using com::runtime::IsKnownScalarType;

void VariantInit(VARIANTARG* pvarg) {
  if (!pvarg) return;
  pvarg->vt = VT_EMPTY;
  pvarg->wReserved1 = pvarg->wReserved2 = pvarg->wReserved3 = 0;
}

HRESULT VariantClear(VARIANTARG* pvarg) {
  if (!pvarg) return E_INVALIDARG;
  const VARTYPE vt = pvarg->vt;
  // The target of a reference belongs to someone else, so only the tag is reset. An unsupported
  // tag leaves the VARIANT untouched.
  if (!(vt & VT_BYREF)) {
    if (vt & VT_ARRAY || !IsKnownScalarType(vt)) return DISP_E_BADVARTYPE;
    switch (vt) {
      case VT_BSTR: SysFreeString(pvarg->bstrVal); break;
      case VT_DISPATCH:
        if (pvarg->pdispVal) pvarg->pdispVal->Release();
        break;
      case VT_UNKNOWN:
        if (pvarg->punkVal) pvarg->punkVal->Release();
        break;
      default: break;
    }
  }
  VariantInit(pvarg);
  return S_OK;
}

HRESULT VariantCopy(VARIANTARG* pvargDest, const VARIANTARG* pvargSrc) {
  if (!pvargDest || !pvargSrc) return E_INVALIDARG;
  if (pvargDest == pvargSrc) return S_OK;
  const VARTYPE vt = pvargSrc->vt;
  if (!(vt & VT_BYREF) && (vt & VT_ARRAY || !IsKnownScalarType(vt))) return DISP_E_BADVARTYPE;
  VARIANT copy = *pvargSrc;
  // VT_BYREF values match none of these branches and keep pointing at the same target. The string
  // is copied by byte length, so embedded zeros and an odd length survive.
  if (vt == VT_BSTR && copy.bstrVal) {
    copy.bstrVal = SysAllocStringByteLen(reinterpret_cast<const char*>(pvargSrc->bstrVal),
                                         SysStringByteLen(pvargSrc->bstrVal));
    if (!copy.bstrVal) return E_OUTOFMEMORY;
  } else if (vt == VT_DISPATCH && copy.pdispVal) {
    copy.pdispVal->AddRef();
  } else if (vt == VT_UNKNOWN && copy.punkVal) {
    copy.punkVal->AddRef();
  }
  // Clearing comes after AddRef, because the destination may hold the last reference to the very
  // object being copied.
  const HRESULT hr = VariantClear(pvargDest);
  if (FAILED(hr)) {
    VariantClear(&copy);
    return hr;
  }
  *pvargDest = copy;
  return S_OK;
}

HRESULT VariantCopyInd(VARIANT* pvarDest, const VARIANTARG* pvargSrc) {
  if (!pvarDest || !pvargSrc) return E_INVALIDARG;
  VARIANT view;
  HRESULT hr = com::runtime::Dereference(*pvargSrc, view);
  if (FAILED(hr)) return hr;
  // Copy into a fresh VARIANT first: the destination may be the source.
  VARIANT copy;
  VariantInit(&copy);
  hr = VariantCopy(&copy, &view);
  if (FAILED(hr)) return hr;
  hr = VariantClear(pvarDest);
  // The destination kept its old, unsupported value, so the new copy has no owner and is freed
  // here.
  if (FAILED(hr)) {
    VariantClear(&copy);
    return hr;
  }
  *pvarDest = copy;
  return S_OK;
}
