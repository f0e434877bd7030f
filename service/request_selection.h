#pragma once
// The selected IDs of a request and their SQL fragment, the ID list.
#include <cstdint>
#include <string>
#include <vector>

#include "report_kinds.h"
#include "request_argument.h"

namespace service {

// Appends the IDs of varIDs to `selection` in the host's order: each item of a collection
// (Count read once, positions 1 to Count), or the one scalar. A missing argument adds nothing.
void ReadSelection(const RequestArgument* ids, std::vector<std::string>& selection);

// " in (" + the IDs in the given form joined by "," + ") ". An ID of no form at this level
// contributes an empty token, so the commas stay.
std::string BuildIdList(const std::vector<std::string>& selection, IdForm form);

// A count the request keeps in a 16-bit variable; throws "Overflow" outside its range.
std::int16_t ToCount16(std::int64_t value);

}  // namespace service
