/*
 * Keeps a table column by column in compact forms and builds sorted indexes of row numbers over
 * it. Add stores a whole number as 32 bits and a text as an id into a shared list, and widens a
 * column to full cells when a value does not fit. RankTexts then gives the texts their places in
 * Jet's order, so that sorting compares numbers instead of strings. The rows must be complete
 * before the first index is made, because the ranks are computed once; Seal comes last, as it
 * drops the map that Add needs.
 */
#include "decoded_table.h"

#include <algorithm>
#include <bit>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <future>
#include <numeric>
#include <variant>

#include "ado/ado.h"
#include "key_indexes.h"

namespace ado::detail {
namespace {

int CompareNumbers(std::int64_t a, std::int64_t b) { return a < b ? -1 : a > b ? 1 : 0; }
int CompareNumbers(double a, double b) { return a < b ? -1 : a > b ? 1 : 0; }

// A whole number against a real as SQLite compares them: exactly, also beyond 2^53.
int CompareNumbers(std::int64_t a, double b) {
  if (std::isnan(b)) return 1;
  // These two bounds are -2^63 and 2^63; outside them the cast below would be undefined.
  if (b < -9223372036854775808.0) return 1;
  if (b >= 9223372036854775808.0) return -1;
  const auto whole = static_cast<std::int64_t>(b);
  // Comparing the whole parts as integers avoids rounding: 9007199254740993 against
  // 9007199254740992.0 gives 1, though as doubles both would be equal. With equal whole parts the
  // fraction decides, so 3 against 3.5 gives -1.
  if (a != whole) return a < whole ? -1 : 1;
  return CompareNumbers(static_cast<double>(whole), b);
}

// Indexes of at least as many rows are sorted in this many parts at once.
constexpr std::size_t kRowsSortedInParts = 1 << 15;
constexpr std::size_t kSortParts = 4;

}  // namespace

// columns_data_ takes its size from the member columns_, since the argument has been moved from;
// columns_ must therefore be declared before it.
DecodedTable::DecodedTable(std::string name, std::vector<ColumnSchema> columns)
    : name_(std::move(name)), columns_(std::move(columns)), columns_data_(columns_.size()) {}

std::uint32_t DecodedTable::TextId(const std::string& text) {
  const auto [it, added] = text_ids_.try_emplace(text, static_cast<std::uint32_t>(texts_.size()));
  // texts_ points at the map's own keys, so a text is stored once. The pointers hold only while
  // the map keeps its keys in place.
  if (added) texts_.push_back(&it->first);
  return it->second;
}

void DecodedTable::Reserve(std::size_t rows) {
  // Remembered so that a column widened later by StoreAsCells gets the same room.
  reserved_ = rows;
  for (ColumnData& data : columns_data_) {
    if (data.form == ColumnData::Form::Cells) {
      data.types.reserve(rows);
      data.bits.reserve(rows);
    } else {
      data.compact.reserve(rows);
      if (data.form == ColumnData::Form::Numbers) data.nulls.reserve(rows);
    }
  }
}

// Rewrites the rows stored so far with a type and a full-width value for each cell. Nothing turns
// a column back, so one value that does not fit decides the form for the rest of the load.
void DecodedTable::StoreAsCells(ColumnData& data) const {
  const std::size_t rows = data.compact.size();
  data.types.reserve(std::max(rows, reserved_));
  data.bits.reserve(std::max(rows, reserved_));
  data.types.resize(rows);
  data.bits.resize(rows);
  for (std::size_t row = 0; row < rows; ++row) {
    CellBits bits{};
    if (data.form == ColumnData::Form::Numbers) {
      data.types[row] = data.IsNull(row) ? CellType::Null : CellType::Integer;
      bits.integer = static_cast<std::int32_t>(data.compact[row]);
    } else {
      data.types[row] = data.compact[row] == kNullText ? CellType::Null : CellType::Text;
      bits.text = data.compact[row];
    }
    data.bits[row] = bits;
  }
  // The form changes after the loop because IsNull and the branch above still read the old one.
  data.form = ColumnData::Form::Cells;
  data.compact = {};
  data.nulls = std::vector<bool>();
}

void DecodedTable::Add(const std::vector<common::Value>& row) {
  using Form = ColumnData::Form;
  for (std::size_t c = 0; c < columns_.size(); ++c) {
    // A row shorter than the table is filled up with default values; surplus values are ignored.
    const common::Value& v = c < row.size() ? row[c] : common::Value{};
    ColumnData& data = columns_data_[c];
    CellBits bits{};
    CellType type = CellType::Null;
    if (const auto* b = std::get_if<bool>(&v)) {
      type = CellType::Integer;
      // Jet stores True as -1, so a boolean compares equal to the number a query would use for it.
      bits.integer = *b ? -1 : 0;
    } else if (const auto* n = std::get_if<std::int64_t>(&v)) {
      type = CellType::Integer;
      bits.integer = *n;
    } else if (const auto* d = std::get_if<double>(&v)) {
      type = CellType::Real;
      bits.real = *d;
    } else if (const auto* t = std::get_if<std::string>(&v)) {
      type = CellType::Text;
      bits.text = TextId(*t);
    }
    // A column with nothing but Nulls so far can still become a text column cheaply: the rows
    // already in are overwritten with the Null mark for texts, and the separate flags are no
    // longer needed.
    if (type == CellType::Text && data.form == Form::Numbers && data.all_null) {
      data.compact.Fill(kNullText);  // a text column after all
      data.nulls = std::vector<bool>();
      data.form = Form::Texts;
    }
    // A Null fits any form. In a number column, 5000000000 or 1.5 does not fit, nor does a text
    // once a number has been stored.
    const bool fits = type == CellType::Null ||
                      (data.form == Form::Numbers && type == CellType::Integer && bits.integer >= INT32_MIN &&
                       bits.integer <= INT32_MAX) ||
                      (data.form == Form::Texts && type == CellType::Text);
    // Must come before the switch, which appends in whatever form the column has by then.
    if (!fits && data.form != Form::Cells) StoreAsCells(data);
    data.all_null &= type == CellType::Null;
    switch (data.form) {
      case Form::Numbers:
        // The bit pattern is kept: -1 is stored as 4294967295, and Integer() casts it back to -1.
        // A Null stores 0 and is told apart by its flag.
        data.compact.push_back(static_cast<std::uint32_t>(static_cast<std::int32_t>(bits.integer)));
        data.nulls.push_back(type == CellType::Null);
        break;
      case Form::Texts: data.compact.push_back(type == CellType::Null ? kNullText : bits.text); break;
      case Form::Cells:
        data.types.push_back(type);
        data.bits.push_back(bits);
        break;
    }
  }
  ++rows_;
}

DecodedTable::CellType DecodedTable::Type(std::size_t row, std::size_t column) const {
  const ColumnData& data = columns_data_[column];
  switch (data.form) {
    case ColumnData::Form::Numbers: return data.IsNull(row) ? CellType::Null : CellType::Integer;
    case ColumnData::Form::Texts: return data.compact[row] == kNullText ? CellType::Null : CellType::Text;
    case ColumnData::Form::Cells: break;
  }
  return data.types[row];
}

// Meant for a cell whose Type is Integer; a Null in a number column reads as 0 here.
std::int64_t DecodedTable::Integer(std::size_t row, std::size_t column) const {
  const ColumnData& data = columns_data_[column];
  if (data.form == ColumnData::Form::Numbers) return static_cast<std::int32_t>(data.compact[row]);
  return data.bits[row].integer;
}

// Sorts the text ids once in Jet's order and numbers them; later calls return at once. Texts that
// compare equal share a rank: if A and B are equal and C follows, they get 0, 0 and 1. Equal ranks
// therefore mean equal keys, even for different spellings. The hash table built afterwards finds a
// text by its exact bytes.
void DecodedTable::RankTexts() {
  if (order_) return;
  order_ = std::make_unique<JetTextOrder>();
  by_rank_.resize(TextCount());
  std::iota(by_rank_.begin(), by_rank_.end(), 0u);
  std::sort(by_rank_.begin(), by_rank_.end(),
            [&](std::uint32_t a, std::uint32_t b) { return order_->Compare(TextOf(a), TextOf(b)) < 0; });
  ranks_.assign(TextCount(), 0);
  std::uint32_t rank = 0;
  for (std::size_t i = 0; i < by_rank_.size(); ++i) {
    if (i > 0 && order_->Compare(TextOf(by_rank_[i - 1]), TextOf(by_rank_[i])) != 0) ++rank;
    ranks_[by_rank_[i]] = rank;
  }
  // A power of two lets a mask replace the division, and the spare room leaves a free slot to end
  // each probe: 10 texts need 16 slots.
  std::size_t slots = 1;
  while (slots < TextCount() + TextCount() / 2 + 1) slots *= 2;
  text_slots_.assign(slots, {});
  for (std::uint32_t id = 0; id < TextCount(); ++id) {
    const std::size_t hash = TextHash{}(TextOf(id));
    std::size_t i = hash & (slots - 1);
    while (text_slots_[i].id != kNoText) i = (i + 1) & (slots - 1);
    text_slots_[i] = {id, Check(hash)};
  }
}

// The rank of a text that need not occur in the table, or -1 when none compares equal to it. The
// hash lookup settles an exact match cheaply; the binary search then catches a text that is
// spelled differently but equal in Jet's order. The ranks must have been made before.
std::int64_t DecodedTable::RankOf(std::string_view text) const {
  if (const std::size_t slots = text_slots_.size()) {
    const std::size_t hash = TextHash{}(text);
    for (std::size_t i = hash & (slots - 1); text_slots_[i].id != kNoText; i = (i + 1) & (slots - 1)) {
      const TextSlot& slot = text_slots_[i];
      if (slot.check == Check(hash) && TextOf(slot.id) == text) return ranks_[slot.id];
    }
  } else if (const auto same = text_ids_.find(text); same != text_ids_.end()) {
    return ranks_[same->second];
  }
  const auto it = std::lower_bound(by_rank_.begin(), by_rank_.end(), text, [&](std::uint32_t id, std::string_view t) {
    return order_->Compare(TextOf(id), t) < 0;
  });
  if (it == by_rank_.end() || order_->Compare(TextOf(*it), text) != 0) return -1;
  return ranks_[*it];
}

int DecodedTable::Compare(std::size_t row, std::size_t other, std::size_t column) const {
  const CellType a = Type(row, column), b = Type(other, column);
  // Null sorts before numbers and numbers before texts; whole and real numbers share one class and
  // are compared by value.
  const auto order = [](CellType t) { return t == CellType::Null ? 0 : t == CellType::Text ? 2 : 1; };
  if (order(a) != order(b)) return order(a) < order(b) ? -1 : 1;
  switch (a) {
    case CellType::Null: return 0;
    case CellType::Text: return CompareNumbers(TextRank(row, column), TextRank(other, column));
    case CellType::Integer:
      return b == CellType::Integer ? CompareNumbers(Integer(row, column), Integer(other, column))
                                    : CompareNumbers(Integer(row, column), Real(other, column));
    case CellType::Real:
      return b == CellType::Real ? CompareNumbers(Real(row, column), Real(other, column))
                                 : -CompareNumbers(Integer(other, column), Real(row, column));
  }
  return 0;
}

// Maps a number or a text rank to an unsigned value in the same order, keeping 0 free for Null.
// The number 0 becomes 2147483648 and rank 0 becomes 1. INT32_MIN would map to 0 and is refused,
// as is rank -1, which stands for an unknown text.
std::optional<std::uint32_t> DecodedTable::LeadingValueOf(std::size_t column, bool is_text,
                                                           std::int64_t value) const {
  const ColumnData& data = columns_data_[column];
  if (data.form == ColumnData::Form::Numbers && !is_text && value > INT32_MIN && value <= INT32_MAX) {
    return static_cast<std::uint32_t>(value - std::int64_t{INT32_MIN});
  }
  if (data.form == ColumnData::Form::Texts && is_text && value >= 0 && value < std::int64_t{UINT32_MAX}) {
    return static_cast<std::uint32_t>(value + 1);
  }
  return std::nullopt;
}

std::optional<std::uint32_t> DecodedTable::LeadingValue(std::size_t row, std::size_t column) const {
  switch (Type(row, column)) {
    // A column held as cells gives no value for any row, Nulls included, so it stays out of the
    // packed keys.
    case CellType::Null: return columns_data_[column].form == ColumnData::Form::Cells ? std::nullopt
                                                                                       : std::optional<std::uint32_t>(0);
    case CellType::Integer: return LeadingValueOf(column, false, Integer(row, column));
    case CellType::Text: return LeadingValueOf(column, true, TextRank(row, column));
    case CellType::Real: break;
  }
  return std::nullopt;
}

// Gives the same order as Compare but picks the column's form once and reads the compact values
// directly, which counts in a sort. For texts it needs the ranks.
int DecodedTable::CompareKeys(std::uint32_t row, std::uint32_t other, std::size_t column) const {
  const ColumnData& data = columns_data_[column];
  switch (data.form) {
    case ColumnData::Form::Numbers: {
      const bool null = data.IsNull(row), other_null = data.IsNull(other);
      // A Null against a value gives 0 - 1 = -1, so Nulls come first; two Nulls give 0.
      if (null || other_null) return other_null - null;
      const auto a = static_cast<std::int32_t>(data.compact[row]), b = static_cast<std::int32_t>(data.compact[other]);
      return a < b ? -1 : a > b;
    }
    case ColumnData::Form::Texts: {
      const std::uint32_t a = data.compact[row], b = data.compact[other];
      if (a == kNullText || b == kNullText) return (b == kNullText) - (a == kNullText);
      return ranks_[a] < ranks_[b] ? -1 : ranks_[a] > ranks_[b];
    }
    case ColumnData::Form::Cells: break;
  }
  return Compare(row, other, column);
}

bool DecodedTable::AddIndex(std::vector<std::size_t> columns) {
  RankTexts();
  // A prepared index is used only when it has the same columns in the same order; otherwise the
  // index is sorted now.
  const auto prepared = std::find_if(prepared_.begin(), prepared_.end(),
                                     [&](const Index& index) { return index.columns == columns; });
  if (prepared != prepared_.end()) {
    indexes_.push_back(std::move(*prepared));
    prepared_.erase(prepared);
  } else {
    indexes_.push_back(SortedIndex(std::move(columns)));
  }
  return indexes_.back().unique;
}

void DecodedTable::PrepareIndexes(const std::vector<std::vector<std::size_t>>& planned) {
  prepared_.clear();
  if (planned.empty()) return;
  // Done before any thread starts, because the sorts read the ranks at the same time and must find
  // them finished.
  RankTexts();
  if (!blocks_) blocks_ = SealedBlocks::Open(kBlocksKept);
  // What no index compares goes to disk first, then each index as soon as it is sorted. Two are
  // sorted at a time, each in parts of its own: all at once, the load is a little quicker but
  // holds the sorts of all of them, and the memory the threads used stays with them.
  for (std::size_t c = 0; c < columns_data_.size(); ++c) {
    const bool compared = std::any_of(planned.begin(), planned.end(), [&](const std::vector<std::size_t>& columns) {
      return std::find(columns.begin(), columns.end(), c) != columns.end();
    });
    if (!compared) SealColumn(columns_data_[c]);
  }
  const auto sort = [&](std::size_t i) {
    return std::async(std::launch::async, [this, &planned, i] { return SortedIndex(planned[i]); });
  };
  std::future<Index> next = sort(0);
  for (std::size_t i = 0; i < planned.size(); ++i) {
    std::future<Index> sorting = std::move(next);
    if (i + 1 < planned.size()) next = sort(i + 1);
    // Results are collected in the planned order. Should get() throw, the destructor of `next`
    // waits for its thread, so `planned` is still there while that task reads it.
    prepared_.push_back(sorting.get());
    if (blocks_) SealIndex(prepared_.back());
  }
}

void DecodedTable::SealIndex(Index& index) {
  index.rows.Seal(*blocks_);
  index.leading.Seal(*blocks_);
}

// Joins the texts into one string, with the start of each and a final end mark: "ab", "" and "cde"
// give the starts 0, 2, 2 and 5. The starts are 32 bits wide, so a larger total leaves the texts
// as separate strings.
void DecodedTable::PackTexts() {
  if (!text_starts_.empty()) return;
  std::size_t bytes = 0;
  for (const std::string* text : texts_) bytes += text->size();
  if (bytes >= UINT32_MAX) return;
  text_pool_.reserve(bytes);
  text_starts_.reserve(texts_.size() + 1);
  for (const std::string* text : texts_) {
    text_starts_.push_back(static_cast<std::uint32_t>(text_pool_.size()));
    text_pool_ += *text;
  }
  text_starts_.push_back(static_cast<std::uint32_t>(text_pool_.size()));
  // texts_ points into text_ids_, so both are released together, and not before the texts are
  // copied. No row may be added after this, as new ids would begin at 0 again.
  texts_ = std::vector<const std::string*>();
  text_ids_ = decltype(text_ids_)();
}

void DecodedTable::SealColumn(ColumnData& data) {
  // A column without Nulls gives up its flags; columns held as cells stay in memory.
  if (std::find(data.nulls.begin(), data.nulls.end(), true) == data.nulls.end()) data.nulls = std::vector<bool>();
  if (blocks_ && data.form != ColumnData::Form::Cells) data.compact.Seal(*blocks_);
}

void DecodedTable::Seal(std::size_t blocks_kept) {
  PackTexts();
  // When PrepareIndexes has opened the blocks already, they are kept and `blocks_kept` has no
  // effect. If they cannot be opened, the table stays in memory with its texts packed.
  if (!blocks_) blocks_ = SealedBlocks::Open(blocks_kept);
  for (ColumnData& data : columns_data_) SealColumn(data);
  if (!blocks_) return;
  for (Index& index : indexes_) SealIndex(index);
}

namespace {

// A column's order value packed: Null (0) as 0, any other as its distance from the least plus one.
std::uint64_t Packed(std::uint32_t value, std::uint32_t least) { return value ? std::uint64_t{value} - least + 1 : 0; }

}  // namespace

// Packs up to two leading values into one 32-bit key. With ranges 100 to 103 and 1 to 6, the
// second column takes 3 bits, and the values 102 and 5 become 3 and 5, so the key is 3 * 8 + 5 =
// 29. Given 102 alone, the key is 24 and the mask clears the low 3 bits. No result means that a
// value lies outside its column's range, so no row can match.
std::optional<DecodedTable::Index::Key> DecodedTable::Index::LeadingKey(const std::uint32_t* values,
                                                                        std::size_t count) const {
  std::uint64_t key = 0;
  for (std::size_t c = 0; c < leading_columns; ++c) {
    std::uint64_t part = 0;
    if (c < count) {
      if (values[c] != 0 && (values[c] < least[c] || values[c] > most[c])) return std::nullopt;
      part = Packed(values[c], least[c]);
    }
    key = c == 0 ? part : key << second_bits | part;
  }
  const unsigned ignored = count < leading_columns ? second_bits : 0;
  // The shift is done in 64 bits because second_bits can be 32, when the first column holds
  // nothing but Nulls; the mask is then 0.
  const auto mask = static_cast<std::uint32_t>(~std::uint64_t{0} << ignored);
  return Key{static_cast<std::uint32_t>(key), mask};
}

// Goes over the rows twice: first for the range of each leading column and so the bits it needs,
// then to store the keys. They follow the row order of the index, so they never decrease.
void DecodedTable::PackLeading(Index& index) const {
  index.leading_columns = std::min<std::size_t>(index.columns.size(), 2);
  bool seen[2] = {false, false};
  for (std::size_t i = 0; i < rows_ && index.leading_columns; ++i) {
    for (std::size_t c = 0; c < index.leading_columns; ++c) {
      const std::optional<std::uint32_t> v = LeadingValue(index.rows[i], index.columns[c]);
      if (!v) {
        // Stopping at column 0 leaves the index without packed keys; stopping at column 1 keeps
        // the first column.
        index.leading_columns = c;  // this column is compared row by row
        break;
      }
      if (*v == 0) continue;  // Null
      index.least[c] = seen[c] ? std::min(index.least[c], *v) : *v;
      index.most[c] = seen[c] ? std::max(index.most[c], *v) : *v;
      seen[c] = true;
    }
  }
  const auto bits = [&](std::size_t c) {
    return seen[c] ? static_cast<unsigned>(std::bit_width(Packed(index.most[c], index.least[c]))) : 0u;
  };
  // Two columns must share 32 bits; if they do not fit, the first is packed alone, which it can
  // always be.
  if (index.leading_columns == 2 && bits(0) + bits(1) > 32) index.leading_columns = 1;
  index.second_bits = index.leading_columns == 2 ? bits(1) : 0;
  if (!index.leading_columns) return;
  index.leading.reserve(rows_);
  std::uint32_t values[2] = {0, 0};
  for (std::size_t i = 0; i < rows_; ++i) {
    // The first pass has shown that these columns give a value in every row and that it lies in
    // range, so neither result can be empty.
    for (std::size_t c = 0; c < index.leading_columns; ++c) values[c] = *LeadingValue(index.rows[i], index.columns[c]);
    index.leading.push_back(index.LeadingKey(values, index.leading_columns)->value);
  }
}

// Sorts the row numbers by the given columns, then reads the sorted order once more for uniqueness
// and key statistics. It changes nothing in the table, so several can run at the same time once
// the texts are ranked.
DecodedTable::Index DecodedTable::SortedIndex(std::vector<std::size_t> columns) const {
  Index index;
  index.name = KeyIndexName(name_, columns_, columns);
  index.columns = std::move(columns);
  std::vector<std::uint32_t> order(rows_);
  std::iota(order.begin(), order.end(), 0u);
  // <0, 0, >0 for rows `a` and `b`; how many leading columns are equal in `same`.
  const auto compare_keys = [&](std::uint32_t a, std::uint32_t b, std::size_t& same) {
    for (same = 0; same < index.columns.size(); ++same) {
      if (const int r = CompareKeys(a, b, index.columns[same])) return r;
    }
    return 0;
  };
  const auto less = [&](std::uint32_t a, std::uint32_t b) {
    std::size_t same = 0;
    const int r = compare_keys(a, b, same);
    return r != 0 ? r < 0 : a < b;  // a total order: any sort gives the one order
  };
  // A large index is sorted in parts on threads of their own, then merged.
  const std::size_t parts = rows_ >= kRowsSortedInParts ? kSortParts : 1;
  std::vector<std::size_t> bounds;
  // 40000 rows in 4 parts give the bounds 0, 10000, 20000, 30000 and 40000.
  for (std::size_t p = 0; p <= parts; ++p) bounds.push_back(rows_ * p / parts);
  std::vector<std::future<void>> sorted;
  for (std::size_t p = 0; p < parts; ++p) {
    sorted.push_back(std::async(std::launch::async, [&, p] {
      std::sort(order.begin() + static_cast<std::ptrdiff_t>(bounds[p]),
                order.begin() + static_cast<std::ptrdiff_t>(bounds[p + 1]), less);
    }));
  }
  // Merging must wait until the parts are sorted; get() also passes on an exception from a thread.
  for (auto& part : sorted) part.get();
  // Neighbours are merged in rounds: parts 0 with 1 and 2 with 3, then the two halves.
  for (std::size_t width = 1; width < parts; width *= 2) {
    for (std::size_t p = 0; p + width < parts; p += 2 * width) {
      const auto at = [&](std::size_t b) { return order.begin() + static_cast<std::ptrdiff_t>(bounds[b]); };
      std::inplace_merge(at(p), at(p + width), at(std::min(p + 2 * width, parts)), less);
    }
  }
  index.rows = NarrowNumbers::Of(std::move(order));
  PackLeading(index);
  // Distinct values of each leading part, and whether two rows share every column (Nulls apart).
  std::vector<std::size_t> distinct(index.columns.size(), rows_ ? 1 : 0);
  index.unique = true;
  for (std::size_t i = 1; i < rows_; ++i) {
    const std::uint32_t a = index.rows[i - 1], b = index.rows[i];
    std::size_t same = 0;
    compare_keys(a, b, same);
    // A difference at column `same` starts a new value for that prefix and all longer ones. The
    // rows (1,1), (1,2), (2,2) end with the counts 2 and 3.
    for (std::size_t k = same; k < index.columns.size(); ++k) ++distinct[k];
    if (same == index.columns.size()) {
      bool has_null = false;
      // Both rows are equal in every key column, so looking at one is enough. A key with a Null in
      // it does not break uniqueness.
      for (const std::size_t c : index.columns) has_null |= Type(a, c) == CellType::Null;
      if (!has_null) index.unique = false;
    }
  }
  for (const std::size_t d : distinct) {
    // The average number of rows that share a prefix: 3 rows with 2 distinct values give 1.5. An
    // empty table gives 1.
    index.rows_per_key.push_back(d ? static_cast<double>(rows_) / static_cast<double>(d) : 1.0);
  }
  return index;
}

}  // namespace ado::detail
