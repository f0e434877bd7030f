/*
 * Opens a Jet file through libmdb and turns its catalogue and tables into plain C++ values. Both
 * public readers open a handle of their own and release it on return or throw, so nothing is
 * shared between calls. A table is read in a fixed order: catalogue, definition, columns, then
 * rows one at a time. Fields are decoded straight from the handle's page buffer, so a row must be
 * copied out before the next one is fetched.
 */
#include "jet_file_reader.h"

#include <mdbtools.h>

#include <cstring>
#include <memory>
#include <stdexcept>

namespace mkmdb_test {
namespace {

struct HandleCloser {
  void operator()(MdbHandle* h) const { mdb_close(h); }
};
struct TableFreer {
  void operator()(MdbTableDef* t) const { mdb_free_tabledef(t); }
};
using Handle = std::unique_ptr<MdbHandle, HandleCloser>;

Handle Open(const std::filesystem::path& mdb) {
  Handle h(mdb_open(mdb.c_str(), MDB_NOFLAGS));
  if (!h) throw std::runtime_error("libmdb cannot open " + mdb.string());
  if (!mdb_read_catalog(h.get(), MDB_ANY)) throw std::runtime_error("libmdb cannot read the catalogue");
  // Caps the text libmdb converts for one value at 1 MiB; a longer memo would come back cut short.
  mdb_set_bind_size(h.get(), 1 << 20);
  return h;
}

std::string OwnedText(char* text) {
  std::string s = text ? text : "";
  g_free(text);
  return s;
}

// Jet keeps a Yes/No value in the row's null mask, where the null state means No. That test must
// come first, or No would be returned as Null.
common::Value Decode(MdbHandle* mdb, const MdbColumn& col, const MdbField& field) {
  if (col.col_type == MDB_BOOL) return !field.is_null;
  if (field.is_null) return common::Null{};
  const unsigned char* at = mdb->pg_buf + field.start;
  switch (col.col_type) {
    case MDB_INT: return static_cast<std::int64_t>(static_cast<std::int16_t>(at[0] | at[1] << 8));
    case MDB_LONGINT: {
      std::uint32_t u = 0;
      // Builds the little-endian value from the top byte down; the cast then restores the sign.
      // Bytes 00 00 FF FF give 0xFFFF0000, which is -65536.
      for (int i = 3; i >= 0; --i) u = u << 8 | at[i];
      return static_cast<std::int64_t>(static_cast<std::int32_t>(u));
    }
    case MDB_DOUBLE:
    case MDB_DATETIME: {
      double d;
      std::memcpy(&d, at, sizeof d);
      return d;
    }
    case MDB_TEXT:
    case MDB_MEMO:
      return OwnedText(mdb_col_to_string(mdb, mdb->pg_buf, field.start, col.col_type, field.siz));
    default:
      throw std::runtime_error("column type the tests do not read: " + std::to_string(col.col_type));
  }
}

}  // namespace

std::vector<std::string> ReadUserTableNames(const std::filesystem::path& mdb) {
  Handle h = Open(mdb);
  std::vector<std::string> names;
  for (unsigned i = 0; i < h->num_catalog; ++i) {
    auto* entry = static_cast<MdbCatalogEntry*>(g_ptr_array_index(h->catalog, i));
    if (entry->object_type == MDB_TABLE && !mdb_is_system_table(entry)) names.emplace_back(entry->object_name);
  }
  return names;
}

ReadTable ReadJetTable(const std::filesystem::path& mdb, const std::string& name) {
  Handle h = Open(mdb);
  std::unique_ptr<MdbTableDef, TableFreer> table(
      mdb_read_table_by_name(h.get(), const_cast<gchar*>(name.c_str()), MDB_TABLE));
  if (!table) throw std::runtime_error("libmdb finds no table " + name);
  if (!mdb_read_columns(table.get())) throw std::runtime_error("libmdb cannot read the columns of " + name);
  ReadTable out;
  out.row_count_in_definition = table->num_rows;
  std::vector<MdbColumn*> columns;
  for (unsigned i = 0; i < table->num_cols; ++i) {
    auto* col = static_cast<MdbColumn*>(g_ptr_array_index(table->columns, i));
    columns.push_back(col);
    out.columns.push_back({col->name, col->col_type, col->col_size});
  }
  std::vector<MdbField> fields(table->num_cols);
  mdb_rewind_table(table.get());
  while (mdb_fetch_row(table.get())) {
    int start = 0;
    size_t size = 0;
    // The fetch has already moved cur_row past the row it returned, hence the -1.
    if (mdb_find_row(h.get(), static_cast<int>(table->cur_row) - 1, &start, &size) != 0) {
      throw std::runtime_error("libmdb cannot locate a fetched row");
    }
    // The low 13 bits are the row's offset in the page; the bits above are flags.
    mdb_crack_row(table.get(), start & 0x1FFF, size, fields.data());
    std::vector<common::Value> row;
    std::vector<std::string> stored;
    for (unsigned i = 0; i < table->num_cols; ++i) {
      row.push_back(Decode(h.get(), *columns[i], fields[i]));
      const char* at = reinterpret_cast<const char*>(h->pg_buf) + fields[i].start;
      // Built with an explicit length because stored text can contain zero bytes. Null gives an
      // empty string, like an empty text.
      stored.emplace_back(fields[i].is_null ? std::string() : std::string(at, fields[i].siz));
    }
    out.rows.push_back(std::move(row));
    out.stored.push_back(std::move(stored));
  }
  return out;
}

}  // namespace mkmdb_test
