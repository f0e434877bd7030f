/*
 * Serves a FixedRowTable to SQLite through virtual-table callbacks. BestIndex chooses one of two
 * plans, SQLite hands its number to Filter, and Filter turns it into a half-open range of rows
 * that Next and Eof walk. Column decodes a row when its first column is asked for and answers
 * later columns from the cursor, so a move to another row has to clear `read`. The cursor borrows
 * the row table and owns only its decoded values.
 */
#include "file_table_module.h"

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "ado/ado.h"
#include "virtual_table.h"

namespace ado::detail {
namespace {

struct VirtualCursor {
  // Must stay the first member: the callbacks cast between a pointer to this base and a pointer to
  // the whole cursor.
  sqlite3_vtab_cursor base{};
  const FixedRowTable* rows = nullptr;
  std::size_t row = 0;
  std::size_t end = 0;  // one past the last row to read
  std::vector<FixedNumber> values;  // of the current row, once a column is asked for
  bool read = false;
};

enum Plan { kAllRows = 0, kOneKey = 1 };

// As SQLite plans a table stored under its key: a comparison of the key with a value finds one row,
// anything else reads them all in key order.
int BestIndex(sqlite3_vtab* vtab, sqlite3_index_info* info) {
  const FixedRowTable& rows = RowsOf<FixedRowTable>(vtab);
  const int key = static_cast<int>(rows.key_column());
  // An empty table counts as one row, so the log2 below gives 0 and not minus infinity.
  const double count = static_cast<double>(std::max<std::size_t>(rows.size(), 1));
  info->idxNum = kAllRows;
  info->estimatedCost = count;
  info->estimatedRows = static_cast<sqlite3_int64>(count);
  for (int i = 0; i < info->nConstraint; ++i) {
    const auto& c = info->aConstraint[i];
    // Column -1 is SQLite's number for the rowid, which Rowid answers with the key, so both name
    // the same value. An unusable constraint has no value to offer in this plan.
    if (!c.usable || c.op != SQLITE_INDEX_CONSTRAINT_EQ || (c.iColumn != key && c.iColumn != -1)) continue;
    info->idxNum = kOneKey;
    // Position 1 here arrives as argv[0] in Filter.
    info->aConstraintUsage[i].argvIndex = 1;
    info->aConstraintUsage[i].omit = 0;  // SQLite checks the comparison again, with its own rules
    // For 1024 rows this is 11 against 1024 for the full read, so the key plan wins.
    info->estimatedCost = std::log2(count) + 1;
    info->estimatedRows = 1;
    info->idxFlags = SQLITE_INDEX_SCAN_UNIQUE;
    break;
  }
  // Rows lie in ascending key order and a single row is in any order, so both plans meet an
  // ascending sort; a descending one is left to SQLite.
  if (info->nOrderBy == 1 && (info->aOrderBy[0].iColumn == key || info->aOrderBy[0].iColumn == -1) &&
      !info->aOrderBy[0].desc) {
    info->orderByConsumed = 1;
  }
  return SQLITE_OK;
}

int Open(sqlite3_vtab* vtab, sqlite3_vtab_cursor** out) {
  auto cursor = std::make_unique<VirtualCursor>();
  cursor->rows = &RowsOf<FixedRowTable>(vtab);
  *out = &cursor.release()->base;
  return SQLITE_OK;
}

int Close(sqlite3_vtab_cursor* cursor) {
  // Takes back the ownership that Open released; the temporary deletes the cursor at once.
  std::unique_ptr<VirtualCursor>(reinterpret_cast<VirtualCursor*>(cursor));
  return SQLITE_OK;
}

// The row whose whole-number key equals `value` under SQLite's comparison with an integer column.
std::size_t RowOfKey(const FixedRowTable& rows, sqlite3_value* value) {
  switch (sqlite3_value_numeric_type(value)) {
    case SQLITE_INTEGER: return rows.Find(sqlite3_value_int64(value));
    case SQLITE_FLOAT: {
      const double d = sqlite3_value_double(value);
      // 3.0 finds key 3, while 3.5 and NaN equal no key. The limit lies below 2^53, where a double
      // still holds each whole number exactly, and it keeps the cast in range.
      if (d != std::floor(d) || std::fabs(d) > 9.0e15) return rows.size();
      return rows.Find(static_cast<std::int64_t>(d));
    }
    default: return rows.size();  // Null, or a text that is no number: equal to no key
  }
}

int Filter(sqlite3_vtab_cursor* base, int plan, const char*, int argc, sqlite3_value** argv) {
  auto* cursor = reinterpret_cast<VirtualCursor*>(base);
  const FixedRowTable& rows = *cursor->rows;
  cursor->read = false;
  if (plan == kOneKey && argc == 1) {
    cursor->row = RowOfKey(rows, argv[0]);
    // A key found at row 7 gives the range 7 to 8; a missing key gives row == end, so Eof is true
    // at once.
    cursor->end = cursor->row < rows.size() ? cursor->row + 1 : cursor->row;
  } else {
    cursor->row = 0;
    cursor->end = rows.size();
  }
  return SQLITE_OK;
}

int Next(sqlite3_vtab_cursor* base) {
  auto* cursor = reinterpret_cast<VirtualCursor*>(base);
  ++cursor->row;
  cursor->read = false;
  return SQLITE_OK;
}

int Eof(sqlite3_vtab_cursor* base) {
  const auto* cursor = reinterpret_cast<VirtualCursor*>(base);
  return cursor->row >= cursor->end;
}

int Column(sqlite3_vtab_cursor* base, sqlite3_context* context, int column) {
  auto* cursor = reinterpret_cast<VirtualCursor*>(base);
  if (!cursor->read) {
    // The values come from the file at this moment, so this can fail although the table loaded
    // well.
    if (!cursor->rows->ReadValues(cursor->row, cursor->values)) {
      const std::string message = "Unrecognized database format '" + cursor->rows->path() + "'.";
      sqlite3_result_error(context, message.c_str(), static_cast<int>(message.size()));
      return SQLITE_ERROR;
    }
    cursor->read = true;
  }
  const FixedNumber& value = cursor->values[static_cast<std::size_t>(column)];
  switch (value.kind) {
    case FixedNumber::Kind::Integer: sqlite3_result_int64(context, value.integer); break;
    case FixedNumber::Kind::Real: sqlite3_result_double(context, value.real); break;
    case FixedNumber::Kind::None: sqlite3_result_null(context); break;
  }
  return SQLITE_OK;
}

int Rowid(sqlite3_vtab_cursor* base, sqlite3_int64* rowid) {
  const auto* cursor = reinterpret_cast<VirtualCursor*>(base);
  *rowid = cursor->rows->Key(cursor->row);
  return SQLITE_OK;
}

}  // namespace

void CreateFileTable(sqlite3* db, std::string_view name, const FixedRowTable& rows,
                     const char* (*declared_type)(ColumnKind)) {
  // Static, so that it outlives the connections whose tables point at it.
  static const sqlite3_module module = RowsModule(BestIndex, Open, Close, Filter, Next, Eof, Column, Rowid);
  std::vector<ColumnSchema> columns;
  for (const FixedColumn& c : rows.columns()) columns.push_back({c.name, c.kind});
  CreateRowsTable(db, name, "jet_file_rows_", module, &rows, columns, declared_type);
}

}  // namespace ado::detail
