#include "shared_strings.h"

#include <algorithm>
#include <stdexcept>

#include "common/utf.h"

namespace reporting::detail {
namespace {

// Strings per EXTSST bucket: at least 8, and few enough buckets to keep the record small.
constexpr std::size_t kMaxBuckets = 128;

std::size_t StringsPerBucket(std::size_t strings) {
  return std::max<std::size_t>(8, (strings + kMaxBuckets - 1) / kMaxBuckets);
}

void ContinueRecord(BiffStream& out) {
  out.End();
  out.Begin(biff::kContinue);
}

}  // namespace

std::u16string FitCellText(std::u16string text) {
  if (text.size() <= kMaxCellText) return text;
  std::size_t keep = kMaxCellText - 1;
  if (IsHighSurrogate(text[keep - 1])) --keep;
  text.resize(keep);
  text.push_back(kCutMark);
  return text;
}

// A text cut by FitCellText, back in UTF-8; shorter texts as they are (a UTF-8 text has at
// least as many bytes as UTF-16 units).
std::string FitCellText(std::string_view utf8) {
  if (utf8.size() <= kMaxCellText) return std::string(utf8);
  std::u16string text = common::Utf8ToUtf16(utf8);
  if (text.size() <= kMaxCellText) return std::string(utf8);
  return common::Utf16ToUtf8(FitCellText(std::move(text)));
}

std::uint32_t SharedStrings::Add(std::string_view utf8) {
  ++references_;
  if (utf8.size() <= kMaxCellText) {
    if (const auto found = index_.find(utf8); found != index_.end()) return found->second;
  }
  const auto [it, added] = index_.try_emplace(FitCellText(utf8), static_cast<std::uint32_t>(strings_.size()));
  if (added) strings_.push_back(&it->first);
  return it->second;
}

std::uint32_t SharedStrings::IndexOf(std::string_view utf8) const {
  const auto found = utf8.size() <= kMaxCellText ? index_.find(utf8) : index_.find(FitCellText(utf8));
  if (found == index_.end()) throw std::logic_error("a cell text missing from the shared strings");
  return found->second;
}

void SharedStrings::WriteString(BiffStream& out, std::u16string_view text) const {
  const bool compressed = FitsInOneByte(text);
  const std::size_t unit = compressed ? 1 : 2;
  std::size_t pos = 0;
  while (true) {
    std::size_t fit = (kMaxRecordData - out.RecordDataSize()) / unit;
    std::size_t count = std::min(fit, text.size() - pos);
    if (pos + count < text.size() && count > 0 && IsHighSurrogate(text[pos + count - 1])) --count;
    out.Characters(text.substr(pos, count), compressed);
    pos += count;
    if (pos == text.size()) return;
    ContinueRecord(out);
    out.U8(compressed ? 0 : 1);
  }
}

void SharedStrings::Write(BiffStream& out) const {
  const std::size_t per_bucket = StringsPerBucket(strings_.size());
  std::vector<Bucket> buckets;
  out.Begin(biff::kSst);
  out.U32(references_);
  out.U32(static_cast<std::uint32_t>(strings_.size()));
  for (std::size_t i = 0; i < strings_.size(); ++i) {
    const std::u16string text = common::Utf8ToUtf16(*strings_[i]);
    const bool compressed = FitsInOneByte(text);
    // Length, flags and the first character (both halves of a surrogate pair) stay together.
    std::size_t first = text.empty() ? 0 : (IsHighSurrogate(text[0]) && text.size() > 1 ? 2 : 1);
    const std::size_t header = 3 + first * (compressed ? 1 : 2);
    if (out.RecordDataSize() + header > kMaxRecordData) ContinueRecord(out);
    if (i % per_bucket == 0) {
      buckets.push_back({static_cast<std::uint32_t>(out.Position()),
                         static_cast<std::uint16_t>(out.Position() - out.RecordStart())});
    }
    out.U16(static_cast<std::uint16_t>(text.size()));
    out.U8(compressed ? 0 : 1);
    WriteString(out, text);
  }
  out.End();

  out.Begin(biff::kExtSst);
  out.U16(static_cast<std::uint16_t>(per_bucket));
  for (const Bucket& bucket : buckets) {
    out.U32(bucket.stream_position);
    out.U16(bucket.record_offset);
    out.U16(0);
  }
  out.End();
}

}  // namespace reporting::detail
