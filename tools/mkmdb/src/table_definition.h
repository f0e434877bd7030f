#pragma once
// A table definition (TDEF): row count, column descriptors and names, the pointers to the
// table's usage maps. Long definitions continue on further pages.
#include <cstdint>
#include <vector>

#include "description.h"
#include "page_file.h"
#include "row_encoder.h"

namespace mkmdb {

struct TableDefinition {
  const std::vector<Column>* columns;
  const RowEncoder* encoder;
  bool system = false;
  std::uint32_t row_count = 0;
  std::uint32_t used_pages_map = 0;  // page/row pointers to the two usage maps
  std::uint32_t free_pages_map = 0;
};

// How many pages the definition of `columns` takes.
std::size_t TableDefinitionPageCount(const std::vector<Column>& columns);

// Writes the definition into `pages` (as many as TableDefinitionPageCount gave).
void WriteTableDefinition(const TableDefinition& definition, const std::vector<std::uint32_t>& pages,
                          PageFile& file);

}  // namespace mkmdb
