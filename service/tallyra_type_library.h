#pragma once
// The one description of _Tallyra and its type library: IDispatch and GetTypeInfo both read it.
#include "com/dispatch_table.h"
#include "com/type_library.h"

namespace service {

inline constexpr const char* kTallyraErrorSource = "KdlTallyra.Tallyra";

const com::DispatchTable& TallyraDispatchTable();
const com::LibraryDescription& TallyraLibraryDescription();

}  // namespace service
