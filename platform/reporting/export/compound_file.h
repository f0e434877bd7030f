#pragma once
// The OLE2 compound document that carries a workbook.
#include <cstdint>
#include <string>
#include <vector>

namespace reporting::detail {

// A compound document holding one stream, "Workbook", with these bytes.
std::string WorkbookCompoundFile(const std::vector<std::uint8_t>& workbook_stream);

}  // namespace reporting::detail
