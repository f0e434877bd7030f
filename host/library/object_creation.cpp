/*
 * Checks both pointers, then creates the object inside com::Guarded, where Detach hands its
 * reference to the caller.
 */
#include "object_creation.h"

#include "com/create_object.h"
#include "com/error.h"

KDL_AUTOMATION_API HRESULT KdlCreateObject(const char* utf8_prog_id, REFIID iid, void** object) {
  if (!object) return E_POINTER;
  *object = nullptr;
  if (!utf8_prog_id) return E_INVALIDARG;
  return com::Guarded("KdlCreateObject", GUID_NULL, [&] {
    *object = com::CreateObject(utf8_prog_id, iid, win::RegistryStore()).Detach();
  });
}
