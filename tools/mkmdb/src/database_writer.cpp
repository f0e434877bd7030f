/*
 * Turns tables, rows and the password into the pages of one Jet 4 file. The constructor claims the
 * fixed pages, OnTable reserves a table's definition pages and sets up its TableState, and OnRow
 * encodes values through AddRow onto that table's data pages. OnEnd treats the catalogue as one
 * more table, then writes what depends on final counts and page numbers. A table must be announced
 * before its rows, and OnEnd comes once, last.
 */
#include "database_writer.h"

#include <stdexcept>

#include "catalog.h"
#include "header_page.h"
#include "table_definition.h"
#include "usage_map.h"

namespace mkmdb {
namespace {

// Usage maps are rows of this many bytes on data pages (of no table).
constexpr std::size_t kMapRowsPerPage = (jet::kPageSize - jet::kDataHeaderSize) / (jet::kUsageMapSize + 2);

}  // namespace

DatabaseWriter::DatabaseWriter(const std::filesystem::path& output, double creation_date)
    : file_(output), creation_date_(creation_date) {
  // The order of these three calls fixes the page numbers: OnEnd writes the header to page 0, and
  // the catalogue's definition has to land on kCatalogDefinitionPage.
  file_.Allocate();             // 0: header
  map_page_ = file_.Allocate();  // 1: usage maps
  const std::uint32_t catalog_page = file_.Allocate();
  if (catalog_page != kCatalogDefinitionPage) throw std::logic_error("catalogue page misplaced");
  tables_.push_back(NewState(CatalogColumns(), "MSysObjects", {catalog_page}));
  tables_.back()->system = true;
}

std::unique_ptr<DatabaseWriter::TableState> DatabaseWriter::NewState(const std::vector<Column>& columns,
                                                                     const std::string& name,
                                                                     std::vector<std::uint32_t> definition_pages) {
  auto state = std::make_unique<TableState>();
  // Only the address is kept, so the caller's columns must stay in place and unchanged until OnEnd
  // has written the definitions.
  state->columns = &columns;
  state->name = name;
  state->definition_pages = std::move(definition_pages);
  state->encoder = std::make_unique<RowEncoder>(columns);
  state->data = std::make_unique<RowPageBuilder>(file_, RowPageBuilder::Kind::kData, state->definition_pages.front());
  state->long_values = std::make_unique<LongValueWriter>(file_);
  return state;
}

void DatabaseWriter::OnTable(const Table& table) {
  std::vector<std::uint32_t> pages;
  for (std::size_t k = TableDefinitionPageCount(table.columns); k > 0; --k) pages.push_back(file_.Allocate());
  tables_.push_back(NewState(table.columns, table.name, std::move(pages)));
  // Keyed by the Table's address, so the caller must pass the same object to OnRow. The state
  // lives behind a unique_ptr, so its pointer survives growth of tables_.
  state_of_[&table] = tables_.back().get();
}

void DatabaseWriter::AddRow(TableState& state, const std::vector<FieldValue>& values) {
  state.encoder->Encode(values, *state.long_values, row_);
  // The size is known only after encoding. A rejected row is neither added to the data pages nor
  // counted.
  if (row_.size() > jet::kMaxRowSize) {
    throw RowRejected("the row takes " + std::to_string(row_.size()) + " bytes; a Jet row must fit one page (at most " +
                      std::to_string(jet::kMaxRowSize) + "; long texts belong in memo columns)");
  }
  state.data->Add(row_);
  ++state.row_count;
}

void DatabaseWriter::OnRow(const Table& table, const std::vector<FieldValue>& values) {
  try {
    // A length_error becomes a RowRejected, which the reader can report with a line. A table never
    // announced makes at() throw out_of_range, which passes through.
    AddRow(*state_of_.at(&table), values);
  } catch (const std::length_error& e) {
    throw RowRejected(e.what());
  }
}

void DatabaseWriter::WriteCatalog(TableState& catalog) {
  std::vector<CatalogEntry> entries;
  for (const auto& t : tables_) {
    if (!t->system) entries.push_back({t->name, t->definition_pages.front()});
  }
  for (const auto& row : CatalogRows(entries, creation_date_)) AddRow(catalog, row);
}

void DatabaseWriter::OnEnd(const std::u16string& password) {
  // Must come before the flushes, since it adds rows to the catalogue's own data pages; by now the
  // user tables are all known.
  WriteCatalog(*tables_.front());
  for (auto& t : tables_) {
    t->data->Flush();
    t->long_values->Flush();
  }
  // Map 0 is the file's own; then each table's used-pages and free-space maps. The pages that
  // hold them are allocated first, so that the file's map can cover every page.
  const std::size_t map_count = 1 + 2 * tables_.size();
  std::vector<std::uint32_t> map_pages{map_page_};
  while (map_pages.size() * kMapRowsPerPage < map_count) map_pages.push_back(file_.Allocate());
  std::vector<UsageMap> maps(map_count);
  for (std::size_t i = 0; i < tables_.size(); ++i) {
    maps[1 + 2 * i] = BuildUsageMap(tables_[i]->data->pages(), file_);
    maps[2 + 2 * i] = BuildUsageMap(tables_[i]->data->pages_with_room(), file_);
  }
  // The file's map covers every page, its own map pages included.
  std::vector<std::uint32_t> all;
  // The file's map may itself need pages, and these must be covered too, so the count is repeated
  // until it settles. If no page is needed the first pass ends it; if one is, the second pass
  // covers page_count() + 1 pages and stops when the answer is still 1.
  for (std::size_t extra = 0;;) {
    all.resize(file_.page_count() + extra);
    for (std::uint32_t p = 0; p < all.size(); ++p) all[p] = p;
    const std::size_t needed = UsageMapPagesNeeded(all);
    if (needed == extra) break;
    extra = needed;
  }
  maps[0] = BuildUsageMap(all, file_);

  RowPageBuilder map_rows(file_, RowPageBuilder::Kind::kData, 0, map_pages);
  std::vector<std::uint32_t> map_pointers;
  // Rows are added in the order of `maps`, so map_pointers has the same indices.
  for (const UsageMap& map : maps) map_pointers.push_back(map_rows.Add(map));
  map_rows.Flush();
  // `all` was sized before the last map was built; a page allocated beyond that forecast would be
  // missing from the file's map.
  if (file_.page_count() != all.size()) throw std::logic_error("usage map pages miscounted");
  for (std::size_t i = 0; i < tables_.size(); ++i) {
    const TableState& t = *tables_[i];
    // Definitions can be written only now: they hold the final row count and the pointers to both
    // maps. Their pages were reserved when the table was announced.
    const TableDefinition definition{t.columns, t.encoder.get(), t.system, t.row_count, map_pointers[1 + 2 * i],
                                     map_pointers[2 + 2 * i]};
    WriteTableDefinition(definition, t.definition_pages, file_);
  }
  jet::Page header;
  BuildHeaderPage(password, creation_date_, header);
  file_.Write(0, header);
  file_.Commit();
}

}  // namespace mkmdb
