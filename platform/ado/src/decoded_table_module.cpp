#include "decoded_table_module.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <numeric>
#include <string>
#include <vector>

#include "ado/ado.h"
#include "jet_collation.h"
#include "text_util.h"
#include "virtual_table.h"

namespace ado::detail {
namespace {

// The first of [from, to) for which `before` is false, `before` being true for all ahead of it.
template <typename Before>
std::size_t PartitionPoint(std::size_t from, std::size_t to, Before before) {
  while (from < to) {
    const std::size_t middle = from + (to - from) / 2;
    if (before(middle)) {
      from = middle + 1;
    } else {
      to = middle;
    }
  }
  return from;
}

// A value a statement compares an index column with, as that column's cells hold values.
struct Probe {
  DecodedTable::CellType type = DecodedTable::CellType::Null;
  std::int64_t integer = 0;  // a whole number, or a text's rank
  double real = 0;
};

struct VirtualCursor {
  sqlite3_vtab_cursor base{};
  const DecodedTable* rows = nullptr;
  const NarrowNumbers* order = nullptr;  // null: stored order
  std::size_t at = 0;
  std::size_t end = 0;
  std::vector<Probe> probes;
  std::size_t Row() const { return order ? (*order)[at] : at; }
};

// How a plan is numbered: which index (0: none, the rows in stored order) and how many of its
// leading columns are compared for equality.
constexpr int kColumnsPerIndex = 64;

// Costs as SQLite weighs an indexed table, in its logarithmic units (ten times the base-2
// logarithm): a full scan three times the rows, a seek the log of the rows, each row read from an
// index by how wide that index is against the table, a row looked up from a non-covering index
// three times more. Widths as SQLite estimates them: a text five numbers, the row number one.
double Width(const DecodedTable& table, const std::vector<std::size_t>& columns) {
  double width = 1;
  for (const std::size_t c : columns) width += table.columns()[c].kind == ColumnKind::Text ? 5 : 1;
  return width;
}
double LogEst(double x) { return x <= 1 ? 0 : std::floor(10 * std::log2(x)); }

bool Uses(sqlite3_uint64 used, std::size_t column) {
  return column >= 63 ? (used >> 63 & 1) != 0 : (used >> column & 1) != 0;
}

int BestIndex(sqlite3_vtab* vtab, sqlite3_index_info* info) {
  const DecodedTable& t = RowsOf<DecodedTable>(vtab);
  const std::size_t columns = t.columns().size();
  const double rows = static_cast<double>(std::max<std::size_t>(t.size(), 1));
  std::vector<std::size_t> all_columns(columns);
  std::iota(all_columns.begin(), all_columns.end(), std::size_t{0});
  const double table_width = Width(t, all_columns);

  // The first usable equality constraint on each column (a text one only under the Jet order).
  std::vector<int> equal(columns, -1);
  for (int i = 0; i < info->nConstraint; ++i) {
    const auto& c = info->aConstraint[i];
    if (!c.usable || c.op != SQLITE_INDEX_CONSTRAINT_EQ || c.iColumn < 0) continue;
    const auto column = static_cast<std::size_t>(c.iColumn);
    if (column >= columns || equal[column] >= 0) continue;
    if (t.columns()[column].kind == ColumnKind::Text) {
      const char* collation = sqlite3_vtab_collation(info, i);
      if (!collation || !EqualsIgnoreCase(collation, kJetCollation)) continue;
    }
    equal[column] = i;
  }

  struct Plan {
    int index = 0;  // 0: stored order; else indexes()[index - 1]
    std::size_t compared = 0;
    double cost = 0;
    double out = 0;
    bool one_row = false;
  };
  Plan best{0, 0, LogEst(rows) + 16, LogEst(rows), false};
  const double log_rows = LogEst(rows);
  const double seek = log_rows <= 10 ? 0 : LogEst(log_rows) - 33;
  const auto add = [](double a, double b) {  // log units: the log of the sum
    return std::max(a, b) + (std::fabs(a - b) > 49 ? 0 : 10 * std::log2(1 + std::exp2(-std::fabs(a - b) / 10)));
  };
  for (std::size_t j = 0; j < t.indexes().size(); ++j) {
    const auto& ix = t.indexes()[j];
    std::size_t k = 0;
    while (k < ix.columns.size() && equal[ix.columns[k]] >= 0) ++k;
    bool covering = true;
    for (std::size_t c = 0; c < columns; ++c) {
      if (Uses(info->colUsed, c) && std::find(ix.columns.begin(), ix.columns.end(), c) == ix.columns.end()) {
        covering = false;
      }
    }
    const double per_row = 1 + std::floor(15 * LogEst(4 * Width(t, ix.columns)) / LogEst(4 * table_width));
    Plan plan{static_cast<int>(j + 1), k, 0, 0, false};
    if (k == 0) {
      if (!covering) continue;
      plan.out = log_rows;
      plan.cost = log_rows + per_row;
    } else {
      plan.one_row = ix.unique && k == ix.columns.size();
      plan.out = plan.one_row ? 0 : LogEst(std::ceil(ix.rows_per_key[k - 1]));
      plan.cost = add(seek, plan.out + per_row);
      if (!covering) plan.cost = add(plan.cost, plan.out + 16);
    }
    if (plan.cost < best.cost) best = plan;
  }

  // Equality constraints the plan does not use still make fewer rows come out.
  std::vector<bool> used(columns, false);
  if (best.index > 0) {
    const auto& ix = t.indexes()[static_cast<std::size_t>(best.index - 1)];
    for (std::size_t k = 0; k < best.compared; ++k) {
      const std::size_t column = ix.columns[k];
      used[column] = true;
      info->aConstraintUsage[equal[column]].argvIndex = static_cast<int>(k + 1);
      info->aConstraintUsage[equal[column]].omit = 0;  // SQLite checks the comparison again, with its own rules
    }
  }
  double out = best.out;
  bool reduced_by_equality = false;
  for (int i = 0; i < info->nConstraint; ++i) {
    const auto& c = info->aConstraint[i];
    if (!c.usable || (c.iColumn >= 0 && static_cast<std::size_t>(c.iColumn) < columns && used[c.iColumn] &&
                      equal[c.iColumn] == i)) {
      continue;
    }
    out -= 1;
    reduced_by_equality |= c.op == SQLITE_INDEX_CONSTRAINT_EQ;
  }
  if (reduced_by_equality) out = std::min(out, log_rows - 20);
  out = std::max(out, 0.0);

  info->idxNum = best.index * kColumnsPerIndex + static_cast<int>(best.compared);
  info->estimatedCost = std::exp2(best.cost / 10);
  info->estimatedRows = static_cast<sqlite3_int64>(std::llround(std::exp2(out / 10)));
  if (best.one_row) info->idxFlags = SQLITE_INDEX_SCAN_UNIQUE;
  if (best.index > 0) {  // for EXPLAIN QUERY PLAN: the index the copy would have used
    const auto& ix = t.indexes()[static_cast<std::size_t>(best.index - 1)];
    std::string description = ix.name;
    for (std::size_t k = 0; k < best.compared; ++k) {
      description += (k ? " AND " : " (") + t.columns()[ix.columns[k]].name + "=?";
    }
    if (best.compared) description += ")";
    info->idxStr = sqlite3_mprintf("%s", description.c_str());
    info->needToFreeIdxStr = 1;
  }

  // The order the rows come in: the index's further columns, then the row number.
  std::vector<int> order;
  if (best.index > 0) {
    const auto& ix = t.indexes()[static_cast<std::size_t>(best.index - 1)];
    for (std::size_t k = best.compared; k < ix.columns.size(); ++k) order.push_back(static_cast<int>(ix.columns[k]));
  }
  order.push_back(-1);
  std::size_t next = 0;
  bool ordered = info->nOrderBy > 0;
  for (int i = 0; i < info->nOrderBy && ordered; ++i) {
    const auto& term = info->aOrderBy[i];
    if (term.desc) {
      ordered = false;
    } else if (term.iColumn >= 0 && static_cast<std::size_t>(term.iColumn) < columns && used[term.iColumn]) {
      continue;  // one value throughout
    } else if (next < order.size() && order[next] == term.iColumn) {
      ++next;
    } else {
      ordered = false;
    }
  }
  info->orderByConsumed = ordered ? 1 : 0;
  return SQLITE_OK;
}

int Open(sqlite3_vtab* vtab, sqlite3_vtab_cursor** out) {
  auto cursor = std::make_unique<VirtualCursor>();
  cursor->rows = &RowsOf<DecodedTable>(vtab);
  *out = &cursor.release()->base;
  return SQLITE_OK;
}

int Close(sqlite3_vtab_cursor* cursor) {
  std::unique_ptr<VirtualCursor>(reinterpret_cast<VirtualCursor*>(cursor));
  return SQLITE_OK;
}

// `value` as a cell of `column` would hold it, under SQLite's comparison with that column: Null
// when no cell can equal it.
Probe ProbeOf(const DecodedTable& t, std::size_t column, sqlite3_value* value) {
  using CellType = DecodedTable::CellType;
  Probe p;
  if (t.columns()[column].kind == ColumnKind::Text) {
    const int type = sqlite3_value_type(value);
    if (type == SQLITE_NULL || type == SQLITE_BLOB) return p;
    const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(value));
    if (!text) return p;
    const std::int64_t rank = t.RankOf({text, static_cast<std::size_t>(sqlite3_value_bytes(value))});
    if (rank < 0) return p;
    p.type = CellType::Text;
    p.integer = rank;
    return p;
  }
  switch (sqlite3_value_numeric_type(value)) {
    case SQLITE_INTEGER:
      p.type = CellType::Integer;
      p.integer = sqlite3_value_int64(value);
      break;
    case SQLITE_FLOAT:
      p.type = CellType::Real;
      p.real = sqlite3_value_double(value);
      break;
    default: break;  // Null, or a text that is no number: equal to no number
  }
  return p;
}

// A row's cell against a probe, in the index's order.
int CompareWithProbe(const DecodedTable& t, std::size_t row, std::size_t column, const Probe& p) {
  using CellType = DecodedTable::CellType;
  const CellType type = t.Type(row, column);
  if (type == CellType::Null) return -1;
  if (type == CellType::Text) return t.TextRank(row, column) < p.integer ? -1 : t.TextRank(row, column) > p.integer;
  if (p.type == CellType::Text) return -1;
  const double a = type == CellType::Integer ? static_cast<double>(t.Integer(row, column)) : t.Real(row, column);
  const double b = p.type == CellType::Integer ? static_cast<double>(p.integer) : p.real;
  if (type == CellType::Integer && p.type == CellType::Integer) {
    return t.Integer(row, column) < p.integer ? -1 : t.Integer(row, column) > p.integer;
  }
  return a < b ? -1 : a > b;
}

int FilterRows(sqlite3_vtab_cursor* base, int plan, int argc, sqlite3_value** argv) {
  auto* cursor = reinterpret_cast<VirtualCursor*>(base);
  const DecodedTable& t = *cursor->rows;
  const int index = plan / kColumnsPerIndex;
  const auto compared = static_cast<std::size_t>(plan % kColumnsPerIndex);
  cursor->at = 0;
  if (index == 0 || static_cast<std::size_t>(index) > t.indexes().size()) {
    cursor->order = nullptr;
    cursor->end = t.size();
    return SQLITE_OK;
  }
  const auto& ix = t.indexes()[static_cast<std::size_t>(index - 1)];
  cursor->order = &ix.rows;
  cursor->end = ix.rows.size();
  if (compared == 0) return SQLITE_OK;
  std::vector<Probe>& probes = cursor->probes;
  probes.clear();
  for (std::size_t k = 0; k < compared && k < static_cast<std::size_t>(argc); ++k) {
    probes.push_back(ProbeOf(t, ix.columns[k], argv[k]));
    if (probes.back().type == DecodedTable::CellType::Null) {
      cursor->end = 0;  // no row equals it
      return SQLITE_OK;
    }
  }
  std::size_t compared_from = 0;  // the probes left are of the columns from this one on
  const auto compare = [&](std::uint32_t row) {
    for (std::size_t k = 0; k < probes.size(); ++k) {
      if (const int r = CompareWithProbe(t, row, ix.columns[compared_from + k], probes[k])) return r;
    }
    return 0;
  };
  std::size_t lo = 0, hi = ix.rows.size();
  if (const std::size_t m = std::min(probes.size(), ix.leading_columns)) {
    // The first columns are found among their order values, which lie side by side.
    std::uint32_t values[2] = {0, 0};
    for (std::size_t k = 0; k < m; ++k) {
      const Probe& p = probes[k];
      const std::optional<std::uint32_t> v =
          p.type == DecodedTable::CellType::Real
              ? (p.real == std::floor(p.real) && std::fabs(p.real) < 4e9
                     ? t.LeadingValueOf(ix.columns[k], false, static_cast<std::int64_t>(p.real))
                     : std::nullopt)
              : t.LeadingValueOf(ix.columns[k], p.type == DecodedTable::CellType::Text, p.integer);
      if (!v) {
        cursor->end = 0;  // no row equals it
        return SQLITE_OK;
      }
      values[k] = *v;
    }
    const std::optional<DecodedTable::Index::Key> key = ix.LeadingKey(values, m);
    if (!key) {
      cursor->end = 0;  // outside the values the rows hold
      return SQLITE_OK;
    }
    const auto part = [&](std::size_t i) { return ix.leading[i] & key->mask; };
    const std::size_t first = PartitionPoint(0, ix.leading.size(), [&](std::size_t i) { return part(i) < key->value; });
    // Mostly one row or a few share the key: the end of their run is sought from its start, in
    // steps that double, then between the last two.
    const std::size_t available = ix.leading.size() - first;
    std::size_t run = 1;
    while (run < available && part(first + run) == key->value) run *= 2;
    const std::size_t last = PartitionPoint(first + run / 2, first + std::min(run, available),
                                            [&](std::size_t i) { return part(i) == key->value; });
    lo = first;
    hi = last;
    probes.erase(probes.begin(), probes.begin() + static_cast<std::ptrdiff_t>(m));
    compared_from = m;
  }
  lo = PartitionPoint(lo, hi, [&](std::size_t i) { return compare(ix.rows[i]) < 0; });
  std::size_t end = lo;
  while (end != hi && compare(ix.rows[end]) == 0) ++end;  // mostly one row, or a few
  cursor->at = lo;
  cursor->end = end;
  return SQLITE_OK;
}

int Next(sqlite3_vtab_cursor* base) {
  ++reinterpret_cast<VirtualCursor*>(base)->at;
  return SQLITE_OK;
}

int Eof(sqlite3_vtab_cursor* base) {
  const auto* cursor = reinterpret_cast<VirtualCursor*>(base);
  return cursor->at >= cursor->end;
}

int ColumnValue(sqlite3_vtab_cursor* base, sqlite3_context* context, int column) {
  const auto* cursor = reinterpret_cast<VirtualCursor*>(base);
  const DecodedTable& t = *cursor->rows;
  const std::size_t row = cursor->Row(), c = static_cast<std::size_t>(column);
  switch (t.Type(row, c)) {
    case DecodedTable::CellType::Null: sqlite3_result_null(context); break;
    case DecodedTable::CellType::Integer: sqlite3_result_int64(context, t.Integer(row, c)); break;
    case DecodedTable::CellType::Real: sqlite3_result_double(context, t.Real(row, c)); break;
    case DecodedTable::CellType::Text: {
      const std::string_view text = t.Text(row, c);
      sqlite3_result_text64(context, text.data(), text.size(), SQLITE_STATIC, SQLITE_UTF8);
      break;
    }
  }
  return SQLITE_OK;
}

int RowNumber(sqlite3_vtab_cursor* base, sqlite3_int64* rowid) {
  *rowid = static_cast<sqlite3_int64>(reinterpret_cast<VirtualCursor*>(base)->Row()) + 1;
  return SQLITE_OK;
}

// A sealed table's blocks are read back from disk, which can fail: SQLite is told so, and the
// statement fails with the reason, instead of the error passing through SQLite.
template <typename Call>
int Guarded(sqlite3_vtab_cursor* base, Call call) {
  try {
    return call();
  } catch (const std::exception& e) {
    sqlite3_free(base->pVtab->zErrMsg);
    base->pVtab->zErrMsg = sqlite3_mprintf("%s", e.what());
    return SQLITE_IOERR;
  }
}

int Filter(sqlite3_vtab_cursor* base, int plan, const char*, int argc, sqlite3_value** argv) {
  return Guarded(base, [&] { return FilterRows(base, plan, argc, argv); });
}

int Column(sqlite3_vtab_cursor* base, sqlite3_context* context, int column) {
  return Guarded(base, [&] { return ColumnValue(base, context, column); });
}

int Rowid(sqlite3_vtab_cursor* base, sqlite3_int64* rowid) {
  return Guarded(base, [&] { return RowNumber(base, rowid); });
}

}  // namespace

void CreateDecodedTable(sqlite3* db, std::string_view name, const DecodedTable& rows,
                        const char* (*declared_type)(ColumnKind)) {
  static const sqlite3_module module = RowsModule(BestIndex, Open, Close, Filter, Next, Eof, Column, Rowid);
  CreateRowsTable(db, name, "jet_decoded_rows_", module, &rows, rows.columns(), declared_type);
}

}  // namespace ado::detail
