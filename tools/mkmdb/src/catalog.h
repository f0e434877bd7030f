#pragma once
// MSysObjects, the system catalogue: its columns and its rows (the containers, itself and one
// row per user table). Its definition is always on page 2.
#include <cstdint>
#include <string>
#include <vector>

#include "description.h"

namespace mkmdb {

constexpr std::uint32_t kCatalogDefinitionPage = 2;

struct CatalogEntry {
  std::string name;
  std::uint32_t definition_page;
};

const std::vector<Column>& CatalogColumns();

// The catalogue rows for `tables` (user tables), each a value per CatalogColumns() column.
std::vector<std::vector<FieldValue>> CatalogRows(const std::vector<CatalogEntry>& tables, double creation_date);

}  // namespace mkmdb
