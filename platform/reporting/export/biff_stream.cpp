/*
 * Collects BIFF records in a buffer, each with a four-byte header of id and data length, low byte
 * first. A record is written whole by Record or piecemeal between Begin and End, and records never
 * nest. With a sink, the buffer is handed on once it reaches 1 MiB, and flushed_ counts what has
 * left, so positions stay those of the whole stream.
 */
#include "biff_stream.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace reporting::detail {

bool FitsInOneByte(std::u16string_view text) {
  return std::all_of(text.begin(), text.end(), [](char16_t c) { return c <= 0xFF; });
}

bool IsHighSurrogate(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }

void BiffStream::Record(std::uint16_t id, std::span<const std::uint8_t> data) {
  if (open_) throw std::logic_error("BIFF record begun inside another");
  if (data.size() > kMaxRecordData) {
    throw std::logic_error("BIFF record of " + std::to_string(data.size()) + " bytes exceeds the format's limit");
  }
  record_start_ = bytes_.size();
  bytes_.resize(record_start_ + 4 + data.size());
  std::uint8_t* at = bytes_.data() + record_start_;
  at[0] = static_cast<std::uint8_t>(id);
  at[1] = static_cast<std::uint8_t>(id >> 8);
  at[2] = static_cast<std::uint8_t>(data.size());
  at[3] = static_cast<std::uint8_t>(data.size() >> 8);
  std::copy(data.begin(), data.end(), at + 4);
  // Checked only between records, because End still has to write the length into the buffered
  // header.
  if (sink_ && bytes_.size() >= (1u << 20)) Flush();
}

void BiffStream::Begin(std::uint16_t id) {
  if (open_) throw std::logic_error("BIFF record begun inside another");
  record_start_ = bytes_.size();
  open_ = true;
  U16(id);
  // Holds the place of the data length, which End fills in.
  U16(0);
}

void BiffStream::End() {
  if (!open_) throw std::logic_error("BIFF record ended without being begun");
  const std::size_t size = RecordDataSize();
  if (size > kMaxRecordData) {
    throw std::logic_error("BIFF record of " + std::to_string(size) + " bytes exceeds the format's limit");
  }
  bytes_[record_start_ + 2] = static_cast<std::uint8_t>(size);
  bytes_[record_start_ + 3] = static_cast<std::uint8_t>(size >> 8);
  open_ = false;
  if (sink_ && bytes_.size() >= (1u << 20)) Flush();
}

void BiffStream::Flush() {
  if (open_) throw std::logic_error("BIFF stream flushed inside a record");
  if (!sink_ || bytes_.empty()) return;
  sink_(bytes_);
  flushed_ += bytes_.size();
  bytes_.clear();
  record_start_ = 0;
}

void BiffStream::Append(std::span<const std::uint8_t> records) {
  if (open_) throw std::logic_error("BIFF records appended inside a record");
  if (!sink_) {
    bytes_.insert(bytes_.end(), records.begin(), records.end());
    return;
  }
  // What is buffered goes out first to keep the order; the records then pass to the sink without
  // being copied. They must already carry their headers.
  Flush();
  sink_(records);
  flushed_ += records.size();
}

void BiffStream::Characters(std::u16string_view text, bool compressed) {
  if (compressed) {
    for (char16_t c : text) bytes_.push_back(static_cast<std::uint8_t>(c));
  } else {
    for (char16_t c : text) U16(c);
  }
}

void BiffStream::ShortString(std::u16string_view text) {
  std::size_t length = std::min<std::size_t>(text.size(), 255);
  // A cut must not split a surrogate pair: if the 255th unit of a longer text is a high surrogate,
  // 254 units are kept.
  if (length < text.size() && length > 0 && IsHighSurrogate(text[length - 1])) --length;
  text = text.substr(0, length);
  const bool compressed = FitsInOneByte(text);
  U8(static_cast<std::uint8_t>(text.size()));
  U8(compressed ? 0 : 1);
  Characters(text, compressed);
}

void BiffStream::PatchU32(std::size_t position, std::uint32_t value) {
  // `position` counts from the start of the stream: with 900 bytes flushed, position 1000 is index
  // 100 of the buffer. Bytes already handed to the sink cannot be changed, so a value to be
  // patched must still be buffered.
  if (position < flushed_) throw std::logic_error("BIFF stream patched after it was flushed");
  for (int i = 0; i < 4; ++i) bytes_.at(position - flushed_ + i) = static_cast<std::uint8_t>(value >> (8 * i));
}

void BiffStream::PadTo(std::size_t size) {
  // `size` is a length of the whole stream, flushed bytes included; a stream already that long is
  // left alone.
  if (Position() < size) bytes_.resize(size - flushed_, 0);
}

void WriteBof(BiffStream& out, std::uint16_t substream) {
  out.Begin(biff::kBof);
  out.U16(0x0600);  // BIFF8
  out.U16(substream);
  out.U16(0x0DBB);  // build
  out.U16(0x07CC);  // year
  out.U32(0);       // file history
  out.U32(0x0006);  // lowest version that can read the file
  out.End();
}

// A record without data: the header's length stays zero.
void WriteEof(BiffStream& out) {
  out.Begin(biff::kEof);
  out.End();
}

}  // namespace reporting::detail
