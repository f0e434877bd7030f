#pragma once
// Reads every user table of a Jet database into a SQLite image: copied from `load_image`, or read
// in place from `file`, which such a table keeps open.
#include <memory>

#include "jet_file.h"
#include "load_image.h"
#include "sqlite_image.h"

namespace ado::detail {

// Throws Error("Unrecognized database format '<path>'.") when libmdb cannot read the file whole.
void LoadMdbTables(LoadImage& load_image, const std::shared_ptr<const JetFile>& file, SqliteImage& image);

}  // namespace ado::detail
