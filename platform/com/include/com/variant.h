/*
 * A VARIANT carries one value of a kind chosen at run time: vt says which union member is
 * meaningful, and the functions that free, copy or convert read it first. Its life starts with
 * VariantInit; it owns its string or object reference while vt names one, and gives it up in
 * VariantClear. VariantCopy duplicates, VariantCopyInd also follows references, and
 * VariantChangeType converts.
 */
#pragma once
// VARIANT with the 64-bit layout (24 bytes: the type tag first, three reserved words, then a
// 16-byte union), the type tags, and the runtime's functions on it.
#include <cstddef>

#include "com/api.h"
#include "com/types.h"

class IUnknown;
class IDispatch;

enum VARENUM : VARTYPE {
  VT_EMPTY = 0,
  VT_NULL = 1,
  VT_I2 = 2,
  VT_I4 = 3,
  VT_R4 = 4,
  VT_R8 = 5,
  VT_CY = 6,
  VT_DATE = 7,
  VT_BSTR = 8,
  VT_DISPATCH = 9,
  VT_ERROR = 10,
  VT_BOOL = 11,
  VT_VARIANT = 12,
  VT_UNKNOWN = 13,
  VT_DECIMAL = 14,
  VT_I1 = 16,
  VT_UI1 = 17,
  VT_UI2 = 18,
  VT_UI4 = 19,
  VT_I8 = 20,
  VT_UI8 = 21,
  VT_INT = 22,
  VT_UINT = 23,
  VT_VOID = 24,
  VT_HRESULT = 25,
  VT_PTR = 26,
  VT_SAFEARRAY = 27,
  VT_CARRAY = 28,
  VT_USERDEFINED = 29,
  VT_LPSTR = 30,
  VT_LPWSTR = 31,
  VT_RECORD = 36,
  // A flag bit added to a base tag, like VT_BYREF: a reference to a VT_I4 is 0x4000 | 3 = 0x4003,
  // and masking that with VT_TYPEMASK gives 3 again.
  VT_ARRAY = 0x2000,
  VT_BYREF = 0x4000,
  VT_TYPEMASK = 0x0FFF,
};

struct VariantRecord {
  void* pvRecord;
  void* pRecInfo;
};

struct VARIANT {
  VARTYPE vt;
  WORD wReserved1;
  WORD wReserved2;
  WORD wReserved3;
  union {
    LONGLONG llVal;
    LONG lVal;
    BYTE bVal;
    SHORT iVal;
    float fltVal;
    double dblVal;
    VARIANT_BOOL boolVal;
    SCODE scode;
    LONGLONG cyVal;
    DATE date;
    BSTR bstrVal;
    IUnknown* punkVal;
    IDispatch* pdispVal;
    void* parray;
    BYTE* pbVal;
    SHORT* piVal;
    LONG* plVal;
    LONGLONG* pllVal;
    float* pfltVal;
    double* pdblVal;
    VARIANT_BOOL* pboolVal;
    SCODE* pscode;
    DATE* pdate;
    BSTR* pbstrVal;
    IUnknown** ppunkVal;
    IDispatch** ppdispVal;
    VARIANT* pvarVal;
    void* byref;
    char cVal;
    USHORT uiVal;
    ULONG ulVal;
    ULONGLONG ullVal;
    INT intVal;
    UINT uintVal;
    VariantRecord brecVal;
  };
};
using VARIANTARG = VARIANT;
// Separately built COM modules exchange this struct in binary form, so a changed size or offset
// must stop the build.
static_assert(sizeof(VARIANT) == 24);
static_assert(offsetof(VARIANT, vt) == 0);
static_assert(offsetof(VARIANT, lVal) == 8);

// Flags of VariantChangeType.
constexpr USHORT VARIANT_NOVALUEPROP = 0x01;  // do not ask an object for its default value
constexpr USHORT VARIANT_ALPHABOOL = 0x02;    // Booleans as "True" / "False", not "-1" / "0"

// Sets vt without reading it, so it suits raw memory; on a VARIANT that still owns something it
// would leak that.
KDL_AUTOMATION_API void VariantInit(VARIANTARG* pvarg);
KDL_AUTOMATION_API HRESULT VariantClear(VARIANTARG* pvarg);
KDL_AUTOMATION_API HRESULT VariantCopy(VARIANTARG* pvargDest, const VARIANTARG* pvargSrc);
KDL_AUTOMATION_API HRESULT VariantCopyInd(VARIANT* pvarDest, const VARIANTARG* pvargSrc);
KDL_AUTOMATION_API HRESULT VariantChangeType(VARIANTARG* pvargDest, const VARIANTARG* pvarSrc, USHORT wFlags,
                                             VARTYPE vt);
