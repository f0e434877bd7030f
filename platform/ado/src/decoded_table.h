#pragma once
// A large table decoded into memory instead of being copied into SQLite: its values column by
// column (texts once each), and the key indexes a copy would have been given, each its rows in
// the order SQLite's index would hold them. A virtual table (decoded_table_module) answers
// statements from it as the indexed copy would.
#include <cstddef>
#include <climits>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "common/value.h"
#include "jet_collation.h"
#include "narrow_numbers.h"
#include "sealed_blocks.h"
#include "sqlite_image.h"

namespace ado::detail {

class DecodedTable {
 public:
  // Blocks of a sealed table that memory holds: 2 MB, what the statements of a report at any
  // level come back to (the upper reaches of each index, the rows of the files being printed),
  // and room for the look-ups of components picked at random. A project-level report reads each
  // block it needs about once, whatever memory holds.
  static constexpr std::size_t kBlocksKept = 2048;
  enum class CellType : std::uint8_t { Null, Integer, Real, Text };
  struct Index {
    std::string name;                  // as the copy's index would be named
    std::vector<std::size_t> columns;  // column numbers, leading first
    NarrowNumbers rows;                // row numbers in index order
    bool unique = false;
    // rows_per_key[k]: the average number of rows sharing one value of the first k + 1 columns
    std::vector<double> rows_per_key;
    // Where its first one or two columns hold 32-bit numbers or texts: their order values
    // (LeadingValue) in index order, so that a look-up searches one piece of memory; empty
    // otherwise. Both fit in one 32-bit number, kept in as few bytes as the largest needs: each
    // as its distance from the column's least value plus one (0 for Null), the first column's
    // above the second's; where they would not fit, only the first column is kept.
    NarrowNumbers leading;
    std::size_t leading_columns = 0;
    std::uint32_t least[2] = {0, 0};  // of each leading column's order values, Null apart
    std::uint32_t most[2] = {0, 0};
    unsigned second_bits = 0;  // the low bits that hold the second column

    // The packed order values `values` of the first `count` (1 or 2, at most leading_columns)
    // columns and the bits of a packed value they fix; nothing when no row can hold them.
    struct Key {
      std::uint32_t value;
      std::uint32_t mask;
    };
    std::optional<Key> LeadingKey(const std::uint32_t* values, std::size_t count) const;
  };

  DecodedTable(std::string name, std::vector<ColumnSchema> columns);

  // Room for `rows` rows in all, so that the columns take no more memory than they need.
  void Reserve(std::size_t rows);
  // Appends a row, a value per column in order (Yes/No as bool, held as -1 / 0).
  void Add(const std::vector<common::Value>& row);
  // Builds the index over `columns` (numbers); whether it came out unique. An index prepared over
  // the same columns is taken as it is.
  bool AddIndex(std::vector<std::size_t> columns);
  // Once every row is in: sorts the indexes over each of `planned`, for AddIndex to take, moving
  // each to disk once sorted (see Seal), and the columns none of them compares before; those not
  // taken are dropped by the next call (with nothing planned, to drop them only).
  void PrepareIndexes(const std::vector<std::vector<std::size_t>>& planned);
  // Once the indexes are built: moves the numbers of the columns and the indexes to blocks on
  // disk, memory keeping those used last (where no temporary file can be had, they stay in
  // memory), and packs the texts together. No row can be added after.
  // `blocks_kept`: how many blocks memory holds (tests pass a few).
  void Seal(std::size_t blocks_kept = kBlocksKept);
  bool sealed() const { return blocks_ != nullptr; }

  const std::string& name() const { return name_; }
  const std::vector<ColumnSchema>& columns() const { return columns_; }
  const std::vector<Index>& indexes() const { return indexes_; }
  std::size_t size() const { return rows_; }

  CellType Type(std::size_t row, std::size_t column) const;
  std::int64_t Integer(std::size_t row, std::size_t column) const;
  double Real(std::size_t row, std::size_t column) const { return columns_data_[column].bits[row].real; }
  std::string_view Text(std::size_t row, std::size_t column) const { return TextOf(TextId(row, column)); }

  // The cell of `row` and `column` against the other's, in SQLite's order: Null first, then
  // numbers by value, then texts by the Jet text order.
  int Compare(std::size_t row, std::size_t other, std::size_t column) const;
  // A number that orders the non-Null cells of a column of 32-bit numbers or texts as Compare
  // does, 0 for Null; nothing for a column of another form or where the number would not fit.
  std::optional<std::uint32_t> LeadingValue(std::size_t row, std::size_t column) const;
  // The same for a value a statement compares such a column with: a whole number (`is_text`
  // false) or a text's rank; nothing when no cell can equal it.
  std::optional<std::uint32_t> LeadingValueOf(std::size_t column, bool is_text, std::int64_t value) const;

  // The place of `text` among the texts held, in the Jet text order: equal texts share one rank.
  // -1 when no text held is equal to it.
  std::int64_t RankOf(std::string_view text) const;
  std::int64_t TextRank(std::size_t row, std::size_t column) const { return ranks_[TextId(row, column)]; }

 private:
  union CellBits {
    std::int64_t integer;
    double real;
    std::uint32_t text;
  };
  // A column's cells: 32-bit numbers while every cell is a whole number of 32 bits or Null, text
  // numbers while every cell is a text or Null (what key and flag columns hold), else a type and
  // eight bytes each.
  struct ColumnData {
    enum class Form : std::uint8_t { Numbers, Texts, Cells };
    Form form = Form::Numbers;
    bool all_null = true;                 // no cell but Null yet
    NarrowNumbers compact;                // Numbers: the number; Texts: the text, or kNullText
    std::vector<bool> nulls;              // Numbers; none once sealed when no cell is Null
    bool IsNull(std::size_t row) const { return !nulls.empty() && nulls[row]; }
    std::vector<CellType> types;          // Cells
    std::vector<CellBits> bits;           // Cells
  };
  static constexpr std::uint32_t kNullText = UINT32_MAX;
  void StoreAsCells(ColumnData& data) const;
  std::uint32_t TextId(std::size_t row, std::size_t column) const {
    const ColumnData& data = columns_data_[column];
    return data.form == ColumnData::Form::Cells ? data.bits[row].text : data.compact[row];
  }
  std::uint32_t TextId(const std::string& text);
  // Compare, quicker for a column of 32-bit numbers or of texts.
  int CompareKeys(std::uint32_t row, std::uint32_t other, std::size_t column) const;
  void RankTexts();
  Index SortedIndex(std::vector<std::size_t> columns) const;  // after RankTexts
  void PackLeading(Index& index) const;  // once its rows are sorted
  void SealIndex(Index& index);
  void SealColumn(ColumnData& data);  // to disk where it can; drops its Null flags where none is set

  std::string name_;
  std::vector<ColumnSchema> columns_;
  std::vector<ColumnData> columns_data_;
  std::size_t rows_ = 0;
  std::size_t reserved_ = 0;
  struct TextHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
  };
  std::unordered_map<std::string, std::uint32_t, TextHash, std::equal_to<>> text_ids_;
  std::vector<const std::string*> texts_;  // by id, pointing into text_ids_
  // Once sealed, the texts side by side instead, each from its start to the next one's.
  std::string text_pool_;
  std::vector<std::uint32_t> text_starts_;
  void PackTexts();
  std::size_t TextCount() const { return text_starts_.empty() ? texts_.size() : text_starts_.size() - 1; }
  std::string_view TextOf(std::uint32_t id) const {
    if (text_starts_.empty()) return *texts_[id];
    return std::string_view(text_pool_).substr(text_starts_[id], text_starts_[id + 1] - text_starts_[id]);
  }
  std::vector<std::uint32_t> ranks_;       // by id
  std::vector<std::uint32_t> by_rank_;     // ids in the Jet text order
  // The texts again, for RankOf, by their hash in an open table a power of two long; a text is
  // reached for only where the hash's upper bits kept in its slot match.
  struct TextSlot {
    std::uint32_t id = kNoText;
    std::uint32_t check = 0;
  };
  static constexpr std::uint32_t kNoText = UINT32_MAX;
  static std::uint32_t Check(std::size_t hash) { return static_cast<std::uint32_t>(std::uint64_t{hash} >> 32); }
  std::vector<TextSlot> text_slots_;
  std::unique_ptr<JetTextOrder> order_;
  std::vector<Index> indexes_;
  std::vector<Index> prepared_;
  std::unique_ptr<SealedBlocks> blocks_;
};

}  // namespace ado::detail
