#pragma once
// A table's row layout and the encoding of one row into Jet 4's row format:
// column count, fixed-length columns, variable-length data, end offset, variable-column
// offsets (last first), variable-column count, null mask (which also holds Yes/No values).
#include <cstdint>
#include <vector>

#include "description.h"
#include "long_value_writer.h"

namespace mkmdb {

struct ColumnLayout {
  JetType type;
  bool fixed;
  std::uint16_t fixed_offset;  // in the fixed area, for fixed columns
  std::uint16_t var_index;     // in the offset table, for variable columns
  std::uint16_t size;          // fixed size, or the Text size in bytes; 0 for Yes/No and long values
};

class RowEncoder {
 public:
  explicit RowEncoder(const std::vector<Column>& columns);

  const std::vector<ColumnLayout>& layout() const { return layout_; }
  std::uint16_t var_count() const { return var_count_; }

  // Encodes `values` (one per column) into `row`. Memos go through `long_values`.
  void Encode(const std::vector<FieldValue>& values, LongValueWriter& long_values, std::vector<std::uint8_t>& row);

 private:
  std::vector<ColumnLayout> layout_;
  std::uint16_t fixed_size_ = 0;
  std::uint16_t var_count_ = 0;
  std::vector<std::uint8_t> text_;
  std::vector<std::uint16_t> var_offsets_;
};

}  // namespace mkmdb
