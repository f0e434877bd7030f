#pragma once
// The record layer of a BIFF8 workbook stream: records of id, length and little-endian data.
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <stdexcept>
#include <string_view>
#include <vector>

namespace reporting::detail {

inline constexpr std::size_t kMaxRecordData = 8224;

namespace biff {
inline constexpr std::uint16_t kBof = 0x0809;
inline constexpr std::uint16_t kEof = 0x000A;
inline constexpr std::uint16_t kCodePage = 0x0042;
inline constexpr std::uint16_t kWindow1 = 0x003D;
inline constexpr std::uint16_t kFont = 0x0031;
inline constexpr std::uint16_t kXf = 0x00E0;
inline constexpr std::uint16_t kStyle = 0x0293;
inline constexpr std::uint16_t kBoundSheet = 0x0085;
inline constexpr std::uint16_t kSst = 0x00FC;
inline constexpr std::uint16_t kContinue = 0x003C;
inline constexpr std::uint16_t kExtSst = 0x00FF;
inline constexpr std::uint16_t kColInfo = 0x007D;
inline constexpr std::uint16_t kDimensions = 0x0200;
inline constexpr std::uint16_t kRow = 0x0208;
inline constexpr std::uint16_t kLabelSst = 0x00FD;
inline constexpr std::uint16_t kNumber = 0x0203;
inline constexpr std::uint16_t kWindow2 = 0x023E;
inline constexpr std::uint16_t kWsBool = 0x0081;
inline constexpr std::uint16_t kHorizontalPageBreaks = 0x001B;
inline constexpr std::uint16_t kLeftMargin = 0x0026;
inline constexpr std::uint16_t kRightMargin = 0x0027;
inline constexpr std::uint16_t kTopMargin = 0x0028;
inline constexpr std::uint16_t kBottomMargin = 0x0029;
inline constexpr std::uint16_t kSetup = 0x00A1;
inline constexpr std::uint16_t kMergedCells = 0x00E5;
}  // namespace biff

// True when every UTF-16 unit fits in one byte, so the text can be stored compressed.
bool FitsInOneByte(std::u16string_view text);
bool IsHighSurrogate(char16_t c);

// Records go to a sink in pieces of about a megabyte once they are complete, or stay in memory
// when there is none (Bytes()).
class BiffStream {
 public:
  using Sink = std::function<void(std::span<const std::uint8_t>)>;

  BiffStream() = default;
  explicit BiffStream(Sink sink) : sink_(std::move(sink)) {}
  // Kept in memory, in the room of `room` (its bytes dropped): memory already in use is
  // cheaper to fill than memory new to the process.
  explicit BiffStream(std::vector<std::uint8_t> room) : bytes_(std::move(room)) { bytes_.clear(); }

  // A whole record at once, for the short records a sheet holds millions of.
  void Record(std::uint16_t id, std::span<const std::uint8_t> data);

  void Begin(std::uint16_t id);
  // Fills in the length of the open record; a record over kMaxRecordData is a writer bug.
  void End();

  // Inline: a long report writes tens of millions of these.
  void U8(std::uint8_t value) { bytes_.push_back(value); }
  void U16(std::uint16_t value) { Little(value); }
  void U32(std::uint32_t value) { Little(value); }
  void F64(double value) { Little(std::bit_cast<std::uint64_t>(value)); }
  // Characters only, one byte each when `compressed`, else UTF-16LE.
  void Characters(std::u16string_view text, bool compressed);
  // A name with a one-byte length and its flags byte (font and sheet names).
  void ShortString(std::u16string_view text);

  std::size_t Position() const { return flushed_ + bytes_.size(); }
  std::size_t RecordStart() const { return flushed_ + record_start_; }
  std::size_t RecordDataSize() const { return bytes_.size() - record_start_ - 4; }
  // Only for positions not yet handed to the sink.
  void PatchU32(std::size_t position, std::uint32_t value);
  // Zero bytes up to `size`, after the last record.
  void PadTo(std::size_t size);
  // Hands what is left to the sink.
  void Flush();

  const std::vector<std::uint8_t>& Bytes() const { return bytes_; }
  std::vector<std::uint8_t> TakeBytes() { return std::move(bytes_); }
  // Room for `size` bytes, for a stream whose size is known beforehand.
  void Reserve(std::size_t size) { bytes_.reserve(size); }
  // Records written elsewhere, whole, after the last record.
  void Append(std::span<const std::uint8_t> records);

 private:
  template <typename Unsigned>
  void Little(Unsigned value) {
    const std::size_t at = bytes_.size();
    bytes_.resize(at + sizeof(Unsigned));
    for (std::size_t i = 0; i < sizeof(Unsigned); ++i) bytes_[at + i] = static_cast<std::uint8_t>(value >> (8 * i));
  }

  Sink sink_;
  std::vector<std::uint8_t> bytes_;
  std::size_t flushed_ = 0;
  std::size_t record_start_ = 0;
  bool open_ = false;
};

// The data of a short record, put together before it goes to the stream in one piece.
template <std::size_t Capacity>
class RecordData {
 public:
  RecordData& U16(std::uint16_t value) { return Little(value); }
  RecordData& U32(std::uint32_t value) { return Little(value); }
  RecordData& F64(double value) { return Little(std::bit_cast<std::uint64_t>(value)); }
  std::span<const std::uint8_t> Bytes() const { return {bytes_.data(), size_}; }

 private:
  template <typename Unsigned>
  RecordData& Little(Unsigned value) {
    static_assert(sizeof(Unsigned) <= Capacity);
    if (size_ + sizeof(Unsigned) > Capacity) throw std::logic_error("BIFF record data over its capacity");
    for (std::size_t i = 0; i < sizeof(Unsigned); ++i) bytes_[size_++] = static_cast<std::uint8_t>(value >> (8 * i));
    return *this;
  }

  std::array<std::uint8_t, Capacity> bytes_{};
  std::size_t size_ = 0;
};

namespace biff {
inline constexpr std::uint16_t kBofGlobals = 0x0005;
inline constexpr std::uint16_t kBofWorksheet = 0x0010;
}  // namespace biff

// Every substream opens with BOF and closes with EOF.
void WriteBof(BiffStream& out, std::uint16_t substream);
void WriteEof(BiffStream& out);

}  // namespace reporting::detail
