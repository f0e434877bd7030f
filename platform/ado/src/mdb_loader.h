#pragma once
// Reads every user table of a Jet database (already read into memory) into a SQLite image.
#include <string>
#include <vector>

#include "sqlite_image.h"

namespace ado::detail {

// Throws Error("Unrecognized database format '<path>'.") when libmdb cannot read the file whole.
void LoadMdbTables(std::vector<unsigned char>& file, const std::string& path, SqliteImage& image);

}  // namespace ado::detail
