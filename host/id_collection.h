#pragma once
// The host's collection of selected IDs, as a host application hands it to a report method:
// an automation object with Count and Item (position from 1, also the default member).
#include <string>
#include <vector>

#include "com/dispatch.h"
#include "com/ptr.h"

namespace host {

com::ComPtr<IDispatch> MakeIdCollection(const std::vector<std::string>& ids);

}  // namespace host
