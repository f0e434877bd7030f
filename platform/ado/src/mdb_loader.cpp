#include "mdb_loader.h"

#include <mdbtools.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <mutex>
#include <future>
#include <optional>
#include <thread>
#include <utility>
#include <span>

#include "ado/ado.h"
#include "decoded_table.h"
#include "fixed_row_table.h"
#include "jet_pages.h"
#include "jet_values.h"
#include "key_columns.h"
#include "key_indexes.h"
#include "row_queue.h"
#include "libmdb_diagnostics.h"
#include "mdb_damage_checks.h"

namespace ado::detail {
namespace {

// libmdb keeps state that is not meant to be shared between threads; loads are rare.
std::mutex& LibmdbMutex() {
  static std::mutex mutex;
  return mutex;
}

// Tables of more rows are decoded on a second thread while this one stores them.
constexpr unsigned kRowsDecodedAside = 4096;
// Tables of at least as many rows may be kept decoded in memory rather than copied.
constexpr unsigned kRowsDecoded = 1 << 16;
constexpr std::size_t kRowsPerBatch = 512;

// The longest text or memo value taken whole (in UTF-8 bytes).
constexpr std::size_t kBindSize = 1 << 20;

// libmdb converts these to text itself (code pages, compressed Unicode, long-value pages).
bool ReadAsText(int type) {
  return type == MDB_TEXT || type == MDB_MEMO || type == MDB_NUMERIC || type == MDB_REPID;
}

std::optional<ColumnKind> KindOf(int type) {
  switch (type) {
    case MDB_BOOL: return ColumnKind::Boolean;
    case MDB_BYTE:
    case MDB_INT:
    case MDB_LONGINT:
    case MDB_COMPLEX: return ColumnKind::Integer;
    case MDB_MONEY:
    case MDB_FLOAT:
    case MDB_DOUBLE:
    case MDB_DATETIME:
    case MDB_NUMERIC: return ColumnKind::Real;
    case MDB_TEXT:
    case MDB_MEMO:
    case MDB_REPID: return ColumnKind::Text;
    case MDB_BINARY: return ColumnKind::Blob;
    default: return std::nullopt;  // OLE objects: not loaded (no statement reads them)
  }
}

// The pages a table's usage map assigns to it, in ascending order; nothing when the map is
// malformed or names a page outside the file (a file cut at a page boundary passes every check of
// the header; its tables then point past its end).
std::optional<std::vector<std::uint32_t>> UsageMapPages(const unsigned char* map, std::size_t size,
                                                        std::span<const unsigned char> file) {
  const std::size_t pages = file.size() / MDB_PGSIZE;
  std::vector<std::uint32_t> found;
  const auto bits_inside = [&](const unsigned char* bitmap, std::size_t bytes, std::size_t first_page) {
    for (std::size_t i = 0; i < bytes; ++i) {
      for (int bit = 0; bit < 8; ++bit) {
        if (!(bitmap[i] >> bit & 1)) continue;
        const std::size_t page = first_page + i * 8 + static_cast<std::size_t>(bit);
        if (page >= pages) return false;
        found.push_back(static_cast<std::uint32_t>(page));
      }
    }
    return true;
  };
  if (!map || size < 5) return std::nullopt;
  if (map[0] == 0) {  // inline: a first page and a bitmap
    if (!bits_inside(map + 5, size - 5, ReadLittleEndian<std::uint32_t>(map + 1))) return std::nullopt;
    return found;
  }
  if (map[0] == 1) {  // pages of bitmaps, each covering (page size - 4) * 8 pages
    const std::size_t per_page = (MDB_PGSIZE - 4) * 8;
    for (std::size_t k = 0; 1 + 4 * k + 4 <= size; ++k) {
      const std::uint32_t map_page = ReadLittleEndian<std::uint32_t>(map + 1 + 4 * k);
      if (map_page == 0) continue;
      if (map_page >= pages) return std::nullopt;
      if (!bits_inside(file.data() + map_page * MDB_PGSIZE + 4, MDB_PGSIZE - 4, k * per_page)) return std::nullopt;
    }
    return found;
  }
  return std::nullopt;
}

struct TableDeleter {
  void operator()(MdbTableDef* t) const { mdb_free_tabledef(t); }
};

class TableReader {
 public:
  TableReader(MdbHandle* mdb, MdbCatalogEntry* entry, const LoadImage& image, const std::string& path)
      : mdb_(mdb), image_(image), path_(path) {
    const std::span<const unsigned char> file = image.bytes();
    if (entry->table_pg >= file.size() / MDB_PGSIZE) throw Unrecognized();
    table_.reset(mdb_read_table(entry));
    if (!table_ || !mdb_read_columns(table_.get())) throw Unrecognized();
    if (!ColumnsFitTable(*table_, std::span(file).subspan(entry->table_pg * MDB_PGSIZE, MDB_PGSIZE))) {
      throw Unrecognized();
    }
    auto pages = UsageMapPages(table_->usage_map, table_->map_sz, file);
    if (!pages) throw Unrecognized();
    pages_ = std::move(*pages);
    columns_ = table_->columns;
  }

  unsigned RowCount() const { return table_->num_rows; }
  const char* Name() const { return table_->name; }

  // Where the table might be read in place, being one of whole-number-keyed fixed-size numbers
  // (the analysis records): the layout to scan its rows with. Nothing where it must be copied.
  std::optional<FixedTableLayout> InPlaceLayout() const {
    if (mdb_->f->db_key != 0 || table_->num_var_cols != 0) return std::nullopt;  // encoded pages; text
    FixedTableLayout layout;
    layout.definition_page = static_cast<std::uint32_t>(table_->entry->table_pg);
    layout.pages = pages_;
    layout.rows = table_->num_rows;
    std::size_t keys = 0;
    for (unsigned i = 0; i < table_->num_cols; ++i) {
      MdbColumn* col = Column(i);
      const auto kind = KindOf(col->col_type);
      if (!kind || !col->is_fixed || col->col_num != static_cast<int>(i) || col->row_col_num != static_cast<int>(i) ||
          col->fixed_offset < 0 || col->col_size < 0) {
        return std::nullopt;
      }
      if (IsKeyColumn(col->name)) {
        layout.key = i;
        ++keys;
      }
      layout.columns.push_back({col->name, *kind, col->col_type, i, static_cast<unsigned>(col->fixed_offset),
                                static_cast<unsigned>(col->col_size)});
    }
    if (keys != 1) return std::nullopt;
    return layout;
  }

  // A large table with several keys and only numbers, texts and Yes/No values is decoded into
  // memory with its key indexes instead of being copied: the copy's index builds were most of the
  // load. Smaller tables, and those the copy stores under a single key, are copied.
  bool Decodable() const {
    if (table_->num_rows < kRowsDecoded) return false;
    std::size_t keys = 0;
    for (unsigned i = 0; i < table_->num_cols; ++i) {
      MdbColumn* col = Column(i);
      const auto kind = KindOf(col->col_type);
      if (!kind || *kind == ColumnKind::Blob) return false;
      keys += IsKeyColumn(col->name) ? 1 : 0;
    }
    return keys >= 2;
  }

  // Whether a column holds long values (memo, OLE), kept in pages of their own.
  bool HasLongValues() const {
    for (unsigned i = 0; i < table_->num_cols; ++i) {
      if (Column(i)->col_type == MDB_MEMO || Column(i)->col_type == MDB_OLE) return true;
    }
    return false;
  }

  // The rows only: their key indexes are built by the caller. `window`, where given, holds the
  // pages as the scan reaches them.
  std::unique_ptr<DecodedTable> Decode(LoadImage::Window* window) {
    auto decoded = std::make_unique<DecodedTable>(table_->name, Schema());
    decoded->Reserve(table_->num_rows);
    Stream([&](const RowQueue::Row& row) { decoded->Add(row); }, window);
    return decoded;
  }

  void CopyInto(SqliteImage& image, LoadImage::Window* window) {
    image.AddTable(table_->name, Schema());
    Stream([&](const RowQueue::Row& row) { image.AddRow(row); }, window);
  }

 private:
  // The columns as the copy declares them; binds the columns libmdb gives as text.
  std::vector<ColumnSchema> Schema() {
    std::vector<ColumnSchema> schema;
    for (unsigned i = 0; i < table_->num_cols; ++i) {
      MdbColumn* col = Column(i);
      const auto kind = KindOf(col->col_type);
      schema.push_back({col->name, kind.value_or(ColumnKind::Blob)});
      if (ReadAsText(col->col_type) && text_[i].empty()) {
        text_[i].resize(kBindSize + 1);
        mdb_bind_column(table_.get(), static_cast<int>(i) + 1, text_[i].data(), &length_[i]);
      }
    }
    return schema;
  }

  // Every row to `store`; a large table is decoded on a second thread while this one stores.
  template <typename Store>
  void Stream(Store store, LoadImage::Window* window) {
    if (table_->num_rows < kRowsDecodedAside) {
      ReadRows(store, window);
      return;
    }
    RowQueue queue;
    std::thread decoder([&] {
      const LibmdbHelperDiagnosticsDropped quiet;
      try {
        RowQueue::Batch batch;
        std::size_t filled = 0;  // a batch given back keeps its rows, exchanged for the new ones
        ReadRows([&](RowQueue::Row& row) {
          if (filled < batch.size()) {
            batch[filled].swap(row);
          } else {
            batch.push_back(row);
          }
          if (++filled == kRowsPerBatch) {
            queue.Push(std::exchange(batch, queue.TakeSpare()));
            filled = 0;
          }
        }, window);
        batch.resize(filled);
        if (!batch.empty()) queue.Push(std::move(batch));
        queue.Finish(nullptr);
      } catch (const RowQueue::Stopped&) {
      } catch (...) {
        queue.Finish(std::current_exception());
      }
    });
    try {
      while (auto batch = queue.Pop()) {
        for (const auto& row : *batch) store(row);
        queue.GiveBack(std::move(*batch));
      }
    } catch (...) {
      queue.Stop();
      decoder.join();
      throw;
    }
    decoder.join();
  }

  // Every row in stored order, as one value per column, to `store`, which may exchange the row
  // for another of as many values. libmdb is used by one thread at a time: this one runs alone on
  // the handle while it decodes.
  template <typename Store>
  void ReadRows(Store store, LoadImage::Window* window) {
    mdb_rewind_table(table_.get());
    std::vector<common::Value> row(table_->num_cols);
    std::vector<MdbField> fields(MDB_MAX_COLS + 1);
    std::vector<int> field_of(table_->num_cols);
    unsigned rows = 0;
    while (mdb_fetch_row(table_.get())) {
      if (window) window->Reached(table_->cur_phys_pg);
      int start = 0;
      std::size_t size = 0;
      if (mdb_find_row(mdb_, static_cast<int>(table_->cur_row) - 1, &start, &size) != 0 || start < 0) {
        throw Unrecognized();
      }
      // libmdb reads the flags of a deleted row and of an overflow row the wrong way round: it
      // gives the rows marked deleted, and passes over the places of the rows moved to an
      // overflow page. A moved row is marked deleted there: it is taken, the others are not.
      if ((start & kDeletedRow) && !image_.IsMovedRow(table_->cur_phys_pg, table_->cur_row - 1)) continue;
      start &= kRowOffsetMask;
      if (static_cast<std::size_t>(start) + size > MDB_PGSIZE) throw Unrecognized();
      const int cracked = mdb_crack_row(table_.get(), start, size, fields.data());
      if (cracked < static_cast<int>(table_->num_cols)) throw Unrecognized();
      std::fill(field_of.begin(), field_of.end(), -1);
      for (unsigned f = 0; f < table_->num_cols; ++f) {
        const int column = fields[f].colnum;
        if (column >= 0 && static_cast<unsigned>(column) < table_->num_cols) field_of[column] = static_cast<int>(f);
      }
      for (unsigned i = 0; i < table_->num_cols; ++i) {
        if (field_of[i] < 0) throw Unrecognized();
        row[i] = Value(i, fields[field_of[i]]);
      }
      store(row);
      ++rows;
    }
    // A data page that could not be read ends the scan early: refuse a partial copy.
    if (rows != table_->num_rows) throw Unrecognized();
  }

  MdbColumn* Column(unsigned i) const { return static_cast<MdbColumn*>(g_ptr_array_index(columns_, i)); }

  common::Value Value(unsigned i, const MdbField& field) {
    MdbColumn* col = Column(i);
    if (col->col_type == MDB_BOOL) return field.is_null == 0;  // kept in the null mask: set is Yes
    if (field.is_null) return common::Null{};
    if (ReadAsText(col->col_type)) {
      std::string text(text_[i].data(), static_cast<std::size_t>(std::max(length_[i], 0)));
      if (col->col_type == MDB_NUMERIC) return std::strtod(text.c_str(), nullptr);
      return text;
    }
    if (!KindOf(col->col_type)) return common::Null{};
    const auto* base = static_cast<const unsigned char*>(field.value);
    const auto* page = static_cast<const unsigned char*>(mdb_->pg_buf);
    if (field.siz < 0 || base < page || base + field.siz > page + MDB_PGSIZE) throw Unrecognized();
    try {
      return FixedValue(col->col_type, base, field.siz);
    } catch (const Error&) {
      throw Unrecognized();
    }
  }

  Error Unrecognized() const { return Error("Unrecognized database format '" + path_ + "'."); }

  MdbHandle* mdb_;
  const LoadImage& image_;
  const std::string& path_;
  std::unique_ptr<MdbTableDef, TableDeleter> table_;
  GPtrArray* columns_ = nullptr;
  std::vector<std::uint32_t> pages_;
  std::vector<char> text_[MDB_MAX_COLS];
  int length_[MDB_MAX_COLS] = {};
};

}  // namespace

void LoadMdbTables(LoadImage& load_image, const std::shared_ptr<const JetFile>& jet_file, SqliteImage& image) {
  const std::string& path = jet_file->path();
  const std::span<unsigned char> file = load_image.bytes();
  const auto unrecognized = [&] { return Error("Unrecognized database format '" + path + "'."); };
  std::lock_guard lock(LibmdbMutex());
  const LibmdbDiagnosticsDropped quiet;
  std::unique_ptr<MdbHandle, void (*)(MdbHandle*)> mdb(mdb_open_buffer(file.data(), file.size(), MDB_NOFLAGS),
                                                      mdb_close);
  if (!mdb) throw unrecognized();
  mdb_set_bind_size(mdb.get(), kBindSize);
  // libmdb reads the catalog without checking its definition; check it first.
  MdbCatalogEntry catalog_definition{};
  catalog_definition.mdb = mdb.get();
  catalog_definition.object_type = MDB_TABLE;
  catalog_definition.table_pg = kCatalogDefinitionPage;
  std::strcpy(catalog_definition.object_name, "MSysObjects");
  TableReader(mdb.get(), &catalog_definition, load_image, path);
  if (!CatalogLongValuesInsideFile(catalog_definition, file)) throw unrecognized();
  if (!mdb_read_catalog(mdb.get(), MDB_ANY)) throw unrecognized();
  // The catalog is a table too: all of its rows must have been read, or tables would be missing.
  MdbCatalogEntry* catalog = nullptr;
  for (unsigned i = 0; i < mdb->num_catalog; ++i) {
    auto* entry = static_cast<MdbCatalogEntry*>(g_ptr_array_index(mdb->catalog, i));
    if (entry->object_type == MDB_TABLE && std::strcmp(entry->object_name, "MSysObjects") == 0) catalog = entry;
  }
  if (!catalog || TableReader(mdb.get(), catalog, load_image, path).RowCount() != mdb->num_catalog) throw unrecognized();

  // A table's pages are held only while it is read: a window of them at a time where it has no
  // long values (which may lie on any of its pages).
  const auto read = [&](TableReader& table, std::uint32_t definition_page, const auto& scan) {
    if (table.HasLongValues()) {
      load_image.Hold(definition_page);
      scan(nullptr);
      load_image.Release(definition_page);
    } else {
      LoadImage::Window window(load_image, definition_page);
      scan(&window);
    }
  };
  const auto copy = [&](TableReader& table, std::uint32_t definition_page) {
    read(table, definition_page, [&](LoadImage::Window* window) { table.CopyInto(image, window); });
  };
  struct InPlace {
    TableReader reader;
    std::uint32_t definition_page;
    std::future<std::unique_ptr<FixedRowTable>> rows;
  };
  std::vector<InPlace> in_place;
  for (unsigned i = 0; i < mdb->num_catalog; ++i) {
    auto* entry = static_cast<MdbCatalogEntry*>(g_ptr_array_index(mdb->catalog, i));
    if (entry->object_type != MDB_TABLE || !mdb_is_user_table(entry)) continue;
    const auto definition_page = static_cast<std::uint32_t>(entry->table_pg);
    std::optional<TableReader> reader;
    try {
      reader.emplace(mdb.get(), entry, load_image, path);
    } catch (const Error&) {
      load_image.Hold(definition_page);  // its definition may lie in pages of its own
      reader.emplace(mdb.get(), entry, load_image, path);
    }
    if (auto layout = reader->InPlaceLayout()) {  // scanned on another thread while the rest are copied
      in_place.push_back({std::move(*reader), definition_page,
                          std::async(std::launch::async, FixedRowTable::Scan, jet_file, std::move(*layout))});
    } else if (reader->Decodable()) {
      std::unique_ptr<DecodedTable> decoded;
      read(*reader, definition_page, [&](LoadImage::Window* window) { decoded = reader->Decode(window); });
      // Its indexes are sorted beside the rest of the load (the other copies, their indexes): the rule is asked first which it may choose, taking none as unique, and then
      // applied with the sorted indexes, which gives exactly its choice and order.
      DecodedTable& rows = *decoded;
      auto indexes = std::async(std::launch::async, [&rows] {
        std::vector<std::vector<std::size_t>> planned;
        BuildKeyIndexes(rows.name(), rows.columns(), false, [&](const std::vector<std::size_t>& columns) {
          planned.push_back(columns);
          return false;
        });
        rows.PrepareIndexes(planned);
        BuildKeyIndexes(rows.name(), rows.columns(), false,
                        [&](const std::vector<std::size_t>& columns) { return rows.AddIndex(columns); });
        rows.PrepareIndexes({});
        rows.Seal();
      });
      image.AddDecodedTable(std::move(decoded), std::move(indexes));
    } else {
      copy(*reader, definition_page);
    }
  }
  for (auto& table : in_place) {
    if (auto rows = table.rows.get()) {
      image.AddFileTable(table.reader.Name(), std::move(rows));
    } else {
      copy(table.reader, table.definition_page);
    }
  }
}

}  // namespace ado::detail
