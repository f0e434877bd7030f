#pragma once
// Checks of a Jet 4 file that libmdb does not make before it follows what the file says. Each
// answers whether the part looks sound; the caller refuses the file when one does not.
#include <cstddef>
#include <span>

#include <mdbtools.h>  // after the C++ headers: it opens an extern "C" block around glib's

namespace ado::detail {

// Whether the columns read from a table's definition fit the table: column numbers and
// variable-column indexes below the table's column count (deleted columns included), no two
// columns on one number or index, and every fixed column's bytes inside a row and apart from
// the others. A damaged definition otherwise reads as Null or as another column's value.
bool ColumnsFitTable(const MdbTableDef& table, std::span<const unsigned char> definition_page);

// Whether every long value of the catalog's "LvProp" column (the properties libmdb reads for each
// object when it reads the catalog) lies inside `file`. `catalog` is the catalog's own entry.
bool CatalogLongValuesInsideFile(MdbCatalogEntry& catalog, std::span<const unsigned char> file);

}  // namespace ado::detail
