#pragma once
// A SQLite VFS whose files are unnamed temporary files with every page sealed (AES-256 in counter
// mode, under a key made at random for each file; each write of a page from a counter of its
// own). The copy of a database opened with it keeps on disk what its page cache does not hold,
// and nothing of the database is there in the clear; a page the disk refuses (the temporary
// folder full) stays in memory instead. Nothing is ever opened by name: each file opened is a
// new, empty one, gone when it is closed.
namespace ado::detail {

// The name to open a database with, the VFS registered at the first call.
const char* SealedPagesVfs();

}  // namespace ado::detail
