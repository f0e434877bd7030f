#pragma once
#include <cstddef>
#include <cstdint>
#include <filesystem>

namespace common {

// A file without a name in `folder`, open for reading and writing: it disappears with the
// process, however it ends. O_TMPFILE where the file system has it, else a name removed at once.
// -1 (errno set) when it cannot be made.
int OpenUnnamedFile(const std::filesystem::path& folder);
// The same in the temporary folder (TMPDIR, else /tmp); -1 where there is none.
int OpenUnnamedTemporaryFile();

// All `size` bytes at `offset` of `fd`, read or written again where a signal cut the call
// short; false when the file ended first or the call failed (errno set then).
bool ReadWholeAt(int fd, void* into, std::size_t size, std::uint64_t offset);
bool WriteWholeAt(int fd, const void* from, std::size_t size, std::uint64_t offset);

}  // namespace common
