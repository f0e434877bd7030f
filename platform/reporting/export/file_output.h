#pragma once
// Writes a finished export so that the final name only ever holds a complete file.
#include <string>
#include <string_view>

namespace reporting::detail {

// Writes into a temporary file in the target's folder, flushes it to disk and renames it over
// `path`. On any failure the temporary file is removed, an earlier file under `path` stays as it
// was, and std::runtime_error names the path and the system's reason.
void WriteFileAtomically(const std::string& path, std::string_view bytes);

}  // namespace reporting::detail
