#pragma once
// Shared by the VARIANT functions: what a VARIANT holds once its by-reference form is followed.
#include "com/variant.h"

namespace com::runtime {

// A tag names a known value kind (VT_EMPTY .. VT_UINT, without array or by-reference bits).
bool IsKnownScalarType(VARTYPE vt);

// A non-owning copy of the value a by-reference VARIANT points to (following a reference to a
// VARIANT as well); a plain VARIANT is copied bit for bit. Never clear the view.
HRESULT Dereference(const VARIANT& v, VARIANT& view);

}  // namespace com::runtime
