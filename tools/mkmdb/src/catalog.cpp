/*
 * Supplies the content of the system catalogue as plain columns and values, which the database
 * writer encodes like those of any other table. CatalogRows puts out three container rows, then
 * the catalogue's own row, then one row per user table. Rows are tied together by number: a
 * table's ParentId is the Id of the "Tables" container, and its own Id is its definition page.
 */
#include "catalog.h"

namespace mkmdb {
namespace {

constexpr std::int32_t kContainerRoot = 0x0F000000;
constexpr std::int32_t kTablesContainer = 0x0F000001;
constexpr std::int16_t kTypeTable = 1;
constexpr std::int16_t kTypeContainer = 3;
constexpr std::uint32_t kSystemObjectFlags = 0x80000002u;

// Widens byte by byte, which is right for 7-bit names only; IsValidName holds user table names to
// that.
std::u16string Ascii(const std::string& s) { return std::u16string(s.begin(), s.end()); }

}  // namespace

const std::vector<Column>& CatalogColumns() {
  static const std::vector<Column> columns = {
      {"Id", JetType::kLongInteger, 0},    {"ParentId", JetType::kLongInteger, 0},
      {"Name", JetType::kText, 128},       {"Type", JetType::kInteger, 0},
      {"DateCreate", JetType::kDateTime, 0}, {"DateUpdate", JetType::kDateTime, 0},
      {"Flags", JetType::kLongInteger, 0}, {"Database", JetType::kMemo, 0},
      {"Connect", JetType::kMemo, 0},      {"ForeignName", JetType::kText, 128},
      {"LvProp", JetType::kOle, 0},
  };
  return columns;
}

std::vector<std::vector<FieldValue>> CatalogRows(const std::vector<CatalogEntry>& tables, double creation_date) {
  std::vector<std::vector<FieldValue>> rows;
  const auto add = [&](std::int32_t id, std::int32_t parent, const std::string& name, std::int16_t type,
                       std::uint32_t flags) {
    // The values must follow the order of CatalogColumns(), eleven in all; the last four (Database
    // to LvProp) stay Null. A column added there needs a value here.
    rows.push_back({id, parent, Ascii(name), static_cast<std::int32_t>(type), creation_date, creation_date,
                    static_cast<std::int32_t>(flags), std::monostate{}, std::monostate{}, std::monostate{},
                    std::monostate{}});
  };
  add(kTablesContainer, kContainerRoot, "Tables", kTypeContainer, 0);
  add(kContainerRoot + 2, kContainerRoot, "Databases", kTypeContainer, 0);
  add(kContainerRoot + 3, kContainerRoot, "Relationships", kTypeContainer, 0);
  add(kCatalogDefinitionPage, kTablesContainer, "MSysObjects", kTypeTable, kSystemObjectFlags);
  for (const CatalogEntry& t : tables) {
    add(static_cast<std::int32_t>(t.definition_page), kTablesContainer, t.name, kTypeTable, 0);
  }
  return rows;
}

}  // namespace mkmdb
