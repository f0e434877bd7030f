#pragma once
// BSTR: UTF-16 code units preceded by their length in bytes (4 bytes) and followed by a zero
// code unit; a BSTR points at the first code unit. A null BSTR is the empty string.
#include "com/api.h"
#include "com/types.h"

KDL_AUTOMATION_API BSTR SysAllocString(const OLECHAR* psz);
KDL_AUTOMATION_API BSTR SysAllocStringLen(const OLECHAR* strIn, UINT ui);
KDL_AUTOMATION_API BSTR SysAllocStringByteLen(const char* psz, UINT len);
KDL_AUTOMATION_API INT SysReAllocString(BSTR* pbstr, const OLECHAR* psz);
KDL_AUTOMATION_API INT SysReAllocStringLen(BSTR* pbstr, const OLECHAR* psz, UINT len);
KDL_AUTOMATION_API void SysFreeString(BSTR bstrString);
KDL_AUTOMATION_API UINT SysStringLen(BSTR pbstr);
KDL_AUTOMATION_API UINT SysStringByteLen(BSTR bstr);
