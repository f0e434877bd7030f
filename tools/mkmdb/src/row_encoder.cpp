/*
 * Works out a table's row layout once, then encodes each row against it. The first pass over the
 * columns fills the null mask and the fixed area; the second appends variable data and notes where
 * each value begins, since those positions are known only as the row grows. Values must come in
 * the column order given to the constructor. The scratch buffers are members, so one encoder
 * handles one row at a time.
 */
#include "row_encoder.h"

#include <stdexcept>

#include "jet_format.h"
#include "jet_text.h"

namespace mkmdb {
namespace {

// Jet compresses a memo only while it is at most this many characters long.
constexpr std::size_t kMaxCompressedMemoChars = 1024;

std::uint16_t FixedSize(JetType type) {
  switch (type) {
    case JetType::kBoolean: return 0;
    case JetType::kInteger: return 2;
    case JetType::kLongInteger: return 4;
    case JetType::kDouble:
    case JetType::kDateTime: return 8;
    default: return 0;
  }
}

bool IsFixed(JetType type) {
  return type != JetType::kText && type != JetType::kMemo && type != JetType::kOle;
}

}  // namespace

RowEncoder::RowEncoder(const std::vector<Column>& columns) {
  for (const Column& c : columns) {
    ColumnLayout l{c.type, IsFixed(c.type), 0, 0, 0};
    if (l.fixed) {
      // Long Integer, Yes/No and Double columns get offsets 0, 4 and 4, and the area ends at 12:
      // Yes/No adds nothing, as its value sits in the null mask.
      l.fixed_offset = fixed_size_;
      l.size = FixedSize(c.type);
      fixed_size_ = static_cast<std::uint16_t>(fixed_size_ + l.size);
    } else {
      l.var_index = var_count_++;
      // Two bytes per character, the plain form: 50 characters give 100.
      l.size = c.type == JetType::kText ? static_cast<std::uint16_t>(2 * c.max_chars) : 0;
    }
    layout_.push_back(l);
  }
}

void RowEncoder::Encode(const std::vector<FieldValue>& values, LongValueWriter& long_values,
                        std::vector<std::uint8_t>& row) {
  const std::size_t n = layout_.size();
  // The zero fill is what a Null fixed column keeps; its room stays, so later offsets do not move.
  row.assign(2 + fixed_size_, 0);
  jet::Put16(row.data(), static_cast<std::uint32_t>(n));
  std::vector<std::uint8_t> null_mask((n + 7) / 8, 0);
  var_offsets_.assign(var_count_, 0);

  for (std::size_t i = 0; i < n; ++i) {
    const ColumnLayout& l = layout_[i];
    const FieldValue& v = values[i];
    // A set bit means "not Null", but for Yes/No it is the value itself, so such a column must
    // hold a bool even when the answer is No. Column 9 is bit 1 of the second mask byte.
    const bool present = l.type == JetType::kBoolean ? std::get<bool>(v) : !IsNull(v);
    if (present) null_mask[i / 8] |= static_cast<std::uint8_t>(1u << (i % 8));
    if (!l.fixed || IsNull(v)) continue;
    std::uint8_t* at = row.data() + 2 + l.fixed_offset;
    switch (l.type) {
      case JetType::kInteger: jet::Put16(at, static_cast<std::uint32_t>(std::get<std::int32_t>(v))); break;
      case JetType::kLongInteger: jet::Put32(at, static_cast<std::uint32_t>(std::get<std::int32_t>(v))); break;
      case JetType::kDouble:
      case JetType::kDateTime: jet::PutDouble(at, std::get<double>(v)); break;
      default: break;
    }
  }
  // Variable-length columns follow in column order; a Null one takes no bytes.
  for (std::size_t i = 0; i < n; ++i) {
    const ColumnLayout& l = layout_[i];
    if (l.fixed) continue;
    // Counted from the start of the row, and recorded for a Null too: it then equals the start of
    // the next value, which gives a length of zero.
    var_offsets_[l.var_index] = static_cast<std::uint16_t>(row.size());
    const FieldValue& v = values[i];
    if (IsNull(v)) continue;
    const auto& text = std::get<std::u16string>(v);
    if (l.type == JetType::kText) {
      EncodeJetText(text, true, text_);
      row.insert(row.end(), text_.begin(), text_.end());
    } else if (l.type == JetType::kMemo) {
      // The text is encoded first because its encoded size, not its character count, decides where
      // Store puts it.
      EncodeJetText(text, text.size() <= kMaxCompressedMemoChars, text_);
      long_values.Store(text_, row);
    }
  }
  if (var_count_ > 0) {
    // The end offset gives the last value its length. With a Long Integer, a Text "ab" and a Null
    // Text, data starts at 6 and ends at 10; then come 10, the offsets 10 and 6, the count 2 and
    // the mask 0x03.
    const std::size_t eod = row.size();
    row.resize(row.size() + 2);
    jet::Put16(row.data() + eod, static_cast<std::uint32_t>(eod));
    for (std::size_t k = var_count_; k-- > 0;) {
      row.push_back(static_cast<std::uint8_t>(var_offsets_[k]));
      row.push_back(static_cast<std::uint8_t>(var_offsets_[k] >> 8));
    }
  }
  // The variable-column count, written (as 0) even when the table has no variable columns:
  // some readers take the two bytes before the null mask as that count in every row.
  row.push_back(static_cast<std::uint8_t>(var_count_));
  row.push_back(static_cast<std::uint8_t>(var_count_ >> 8));
  row.insert(row.end(), null_mask.begin(), null_mask.end());
}

}  // namespace mkmdb
