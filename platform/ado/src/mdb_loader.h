#pragma once
// Reads every user table of a Jet database (already read into memory) into a SQLite image. A
// table the image reads in place keeps `file` alive.
#include <memory>
#include <string>
#include <vector>

#include "sqlite_image.h"

namespace ado::detail {

// Throws Error("Unrecognized database format '<path>'.") when libmdb cannot read the file whole.
void LoadMdbTables(const std::shared_ptr<std::vector<unsigned char>>& file, const std::string& path,
                   SqliteImage& image);

}  // namespace ado::detail
