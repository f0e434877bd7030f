#pragma once
#include <filesystem>

namespace common {

// A file without a name in `folder`, open for reading and writing: it disappears with the
// process, however it ends. O_TMPFILE where the file system has it, else a name removed at once.
// -1 (errno set) when it cannot be made.
int OpenUnnamedFile(const std::filesystem::path& folder);
// The same in the temporary folder (TMPDIR, else /tmp); -1 where there is none.
int OpenUnnamedTemporaryFile();

}  // namespace common
