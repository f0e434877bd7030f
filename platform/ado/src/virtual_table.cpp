/*
 * Lets SQLite query rows that stay in this program's memory. CreateRowsTable registers a module
 * with a TableData as its client data, then runs CREATE VIRTUAL TABLE, which makes SQLite call
 * Connect with that data. Connect declares the columns and hands SQLite a RowsVirtualTable
 * pointing at the rows; the caller's functions, put into the module by RowsModule, do the reading.
 */
#include "virtual_table.h"

#include <memory>
#include <string>

#include "ado/ado.h"
#include "text_util.h"

namespace ado::detail {
namespace {

// Client data of one module: it owns the declaration text but only borrows the rows.
struct TableData {
  const void* rows;
  std::string declaration;  // CREATE TABLE x(...) for sqlite3_declare_vtab
};

int Connect(sqlite3* db, void* aux, int, const char* const*, sqlite3_vtab** out, char**) {
  const auto* data = static_cast<const TableData*>(aux);
  const int rc = sqlite3_declare_vtab(db, data->declaration.c_str());
  if (rc != SQLITE_OK) return rc;
  auto table = std::make_unique<RowsVirtualTable>();
  table->rows = data->rows;
  *out = &table.release()->base;
  return SQLITE_OK;
}

int Disconnect(sqlite3_vtab* vtab) {
  // The cast back works because base is the first member; the temporary unique_ptr deletes the
  // table at the end of the statement.
  std::unique_ptr<RowsVirtualTable>(reinterpret_cast<RowsVirtualTable*>(vtab));
  return SQLITE_OK;
}

}  // namespace

sqlite3_module RowsModule(int (*best_index)(sqlite3_vtab*, sqlite3_index_info*),
                          int (*open)(sqlite3_vtab*, sqlite3_vtab_cursor**), int (*close)(sqlite3_vtab_cursor*),
                          int (*filter)(sqlite3_vtab_cursor*, int, const char*, int, sqlite3_value**),
                          int (*next)(sqlite3_vtab_cursor*), int (*eof)(sqlite3_vtab_cursor*),
                          int (*column)(sqlite3_vtab_cursor*, sqlite3_context*, int),
                          int (*rowid)(sqlite3_vtab_cursor*, sqlite3_int64*)) {
  sqlite3_module m{};
  // There is no storage to build or drop, so creating equals connecting, and destroying equals
  // disconnecting.
  m.xCreate = Connect;
  m.xConnect = Connect;
  m.xBestIndex = best_index;
  m.xDisconnect = Disconnect;
  m.xDestroy = Disconnect;
  m.xOpen = open;
  m.xClose = close;
  m.xFilter = filter;
  m.xNext = next;
  m.xEof = eof;
  m.xColumn = column;
  m.xRowid = rowid;
  return m;
}

// SQLite keeps the pointer to module, not a copy, so the module must live as long as its
// registration.
void CreateRowsTable(sqlite3* db, std::string_view name, std::string_view module_prefix, const sqlite3_module& module,
                     const void* rows, const std::vector<ColumnSchema>& columns,
                     const char* (*declared_type)(ColumnKind)) {
  auto data = std::make_unique<TableData>();
  data->rows = rows;
  data->declaration = "CREATE TABLE x(";
  for (std::size_t i = 0; i < columns.size(); ++i) {
    // Columns id and name of types INTEGER and TEXT give CREATE TABLE x("id" INTEGER, "name"
    // TEXT).
    data->declaration += (i ? ", " : "") + QuotedName(columns[i].name) + " " + declared_type(columns[i].kind);
  }
  data->declaration += ")";
  const std::string module_name = std::string(module_prefix) + std::string(name);
  const auto fail = [&] {
    // The message is read at once, since a later call on the same connection can replace it.
    throw Error(std::string("Cannot build the working copy of the database: ") + sqlite3_errmsg(db));
  };
  // The connection owns the data from here on, and deletes it even when the call fails.
  if (sqlite3_create_module_v2(db, module_name.c_str(), &module, data.release(),
                               [](void* p) { std::unique_ptr<TableData>(static_cast<TableData*>(p)); }) != SQLITE_OK) {
    fail();
  }
  const std::string create = "CREATE VIRTUAL TABLE " + QuotedName(name) + " USING " + QuotedName(module_name);
  if (sqlite3_exec(db, create.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK) fail();
}

}  // namespace ado::detail
