#pragma once
// Where a memo or OLE value that does not fit its row lies: on long-value pages of the file.
#include <cstddef>
#include <span>

namespace ado::detail {

// Whether the long value that `pointer` (the 12 bytes a row holds for a memo or OLE column)
// refers to lies inside `file`: every page of its chain a page of the file, every row one that
// its page has, the chain without a loop. An inline value always does.
bool LongValueInsideFile(std::span<const unsigned char> pointer, std::span<const unsigned char> file);

}  // namespace ado::detail
