/*
 * Keeps each distinct text once and turns it straight into SST and CONTINUE records. Add hashes a
 * text and looks for it in an open-addressing table whose slots point into a spool of texts; a new
 * one goes to that spool and, as UTF-16, into a second spool of finished records. Both receive the
 * strings in the same order, so a text's index is its position in either. Close has to come before
 * the table is measured, written or its texts forgotten. WriteTo then copies the records, fills in
 * the two counts and gathers the EXTSST entries on the way.
 */
#include "shared_strings.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <stdexcept>

#include "common/utf.h"
#include "spool_file.h"

namespace reporting::detail {
namespace {

// Strings per EXTSST bucket: at least 8, and few enough buckets to keep the record small.
constexpr std::size_t kMaxBuckets = 128;

// A power of two, as Find, Store and Grow turn a hash into a slot by masking with the size less
// one.
constexpr std::size_t kFirstSlots = 1 << 10;
constexpr std::size_t kCachedTexts = 1 << 13;
constexpr std::size_t kCopyBytes = 1 << 20;

// Rounds the division up, so the buckets stay within kMaxBuckets: 1,000 strings keep 8 a bucket
// and make 125 buckets, 10,000 take 79 a bucket and make 127.
std::size_t StringsPerBucket(std::size_t strings) {
  return std::max<std::size_t>(8, (strings + kMaxBuckets - 1) / kMaxBuckets);
}

std::size_t Buckets(std::size_t strings) {
  const std::size_t per_bucket = StringsPerBucket(strings);
  return (strings + per_bucket - 1) / per_bucket;
}

void ContinueRecord(BiffStream& out) {
  out.End();
  out.Begin(biff::kContinue);
}

std::uint32_t HashOf(std::string_view text) {
  return static_cast<std::uint32_t>(std::hash<std::string_view>()(text));
}

// What comes before each text's UTF-8 bytes in the texts' spool.
struct TextHeader {
  std::uint32_t index;
  // In bytes; KeepTextPlaces steps from one header to the next by it.
  std::uint32_t size;
};

// Copied out rather than read in place, since texts of any length lie between the headers and
// leave them at unaligned positions.
TextHeader HeaderIn(const char* bytes) {
  TextHeader header;
  std::memcpy(&header, bytes, sizeof header);
  return header;
}

// Where the text at `at` is kept among the cached texts.
std::size_t CachePlace(std::uint32_t at) { return (at * 2654435761u >> 16) & (kCachedTexts - 1); }

// Low byte first whatever the machine: 0x01020304 becomes 04 03 02 01.
void PutU32(std::uint8_t* at, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) at[i] = static_cast<std::uint8_t>(value >> (8 * i));
}

}  // namespace

std::u16string FitCellText(std::u16string text) {
  if (text.size() <= kMaxCellText) return text;
  // One unit is kept free for the mark: 40,000 units become 32,766 and the mark. If the last kept
  // unit is a high surrogate it goes too, and the result is one unit shorter.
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
  // More bytes than the limit need not mean too many units: 20,000 two-byte characters take 40,000
  // bytes but only 20,000 units, and stay whole.
  std::u16string text = common::Utf8ToUtf16(utf8);
  if (text.size() <= kMaxCellText) return std::string(utf8);
  return common::Utf16ToUtf8(FitCellText(std::move(text)));
}

namespace {

// `utf8` as the table holds it: cut by FitCellText into `room` when too long.
std::string_view Fitted(std::string_view utf8, std::string& room) {
  // The result may point into `room`, which therefore has to outlive it.
  if (utf8.size() <= kMaxCellText) return utf8;
  room = FitCellText(utf8);
  return room;
}

}  // namespace

// `workbook` is copied for the first spool and moved into the second, which relies on texts_ being
// declared before spool_. The sink of records_ holds the spool's bare address, so spool_ must be
// built before records_.
SharedStrings::SharedStrings(std::string workbook)
    : texts_(std::make_unique<SpoolFile>(workbook)),
      slots_(kFirstSlots),
      cache_(kCachedTexts),
      spool_(std::make_unique<SpoolFile>(std::move(workbook))),
      records_([file = spool_.get()](std::span<const std::uint8_t> bytes) { file->Write(bytes.data(), bytes.size()); }) {
  records_.Begin(biff::kSst);
  records_.U32(0);  // the counts, filled in when the table is written
  records_.U32(0);
}

// Moving passes on the pointer and leaves the SpoolFile where it is, so the address held by the
// sink of records_ stays good.
SharedStrings::SharedStrings(SharedStrings&&) noexcept = default;
SharedStrings& SharedStrings::operator=(SharedStrings&&) noexcept = default;
SharedStrings::~SharedStrings() = default;

// With `remember` off, neither cache_ nor read_ is changed, which is what lets several threads
// look at once; Add alone turns it on.
std::optional<std::uint32_t> SharedStrings::Matches(std::uint32_t at, std::string_view text, bool remember) const {
  CachedText& cached = cache_[CachePlace(at)];
  if (cached.at == at) {
    if (cached.size != text.size() || std::memcmp(cached.bytes, text.data(), text.size()) != 0) return std::nullopt;
    return cached.index;
  }
  std::string local;
  std::string& read = remember ? read_ : local;
  // Sized for the text looked for, not the stored one. A stored text of another length shows in
  // its header, and a short read at the end of the spool counts as a mismatch as long as the
  // header itself came back.
  read.resize(sizeof(TextHeader) + text.size());
  const std::size_t got = texts_->ReadBack(at, read.data(), read.size());
  if (got < sizeof(TextHeader)) throw std::logic_error("a shared string missing from its spool");
  const TextHeader header = HeaderIn(read.data());
  if (header.size != text.size() || got < read.size() ||
      std::memcmp(read.data() + sizeof(TextHeader), text.data(), text.size()) != 0) {
    return std::nullopt;
  }
  // Replaces whatever text held this place in the cache; longer texts are read from the spool each
  // time.
  if (remember && header.size <= kCachedBytes) {
    cached.at = at;
    cached.index = header.index;
    cached.size = header.size;
    std::memcpy(cached.bytes, text.data(), header.size);
  }
  return header.index;
}

// Probes slot after slot until a match or an empty one. The loop ends because Store grows the
// table before it is more than 70% full, so an empty slot remains.
std::uint32_t SharedStrings::Find(std::string_view text, std::uint32_t hash, bool remember) const {
  if (forgotten_) throw std::logic_error("a text looked for after the shared strings forgot theirs");
  const std::size_t mask = slots_.size() - 1;
  for (std::size_t i = hash & mask;; i = (i + 1) & mask) {
    const Slot& slot = slots_[i];
    if (slot.at == kEmpty) return kEmpty;
    // Equal hashes prove nothing yet: Matches compares the bytes, and the probing goes on when
    // they differ.
    if (slot.hash != hash) continue;
    if (const std::optional<std::uint32_t> index = Matches(slot.at, text, remember)) return *index;
  }
}

std::uint32_t SharedStrings::Add(std::string_view utf8) {
  ++references_;
  std::string fitted;
  utf8 = Fitted(utf8, fitted);
  const std::uint32_t hash = HashOf(utf8);
  // A closed table still takes further references to texts it holds; just a new one is refused.
  if (const std::uint32_t found = Find(utf8, hash, true); found != kEmpty) return found;
  if (closed_) throw std::logic_error("a string added to a closed shared string table");
  const auto index = static_cast<std::uint32_t>(strings_);
  // Store writes strings_ into the text's header as its index, so the count may go up only
  // afterwards.
  Store(utf8, hash);
  WriteRecords(utf8);
  ++strings_;
  return index;
}

std::uint32_t SharedStrings::IndexOf(std::string_view utf8) const {
  std::string fitted;
  utf8 = Fitted(utf8, fitted);
  const std::uint32_t found = Find(utf8, HashOf(utf8), false);
  if (found == kEmpty) throw std::logic_error("a cell text missing from the shared strings");
  return found;
}

void SharedStrings::KeepTextPlaces() {
  starts_.clear();
  starts_.reserve(strings_);
  std::vector<char> chunk(kCopyBytes);
  std::uint64_t at = 0, chunk_at = 0;
  std::size_t have = 0;
  while (starts_.size() < strings_) {
    // Reads again when the next header does not lie wholly in the chunk; a long text's bytes are
    // thus stepped over unread. With 8-byte headers, texts of 5 and 3 bytes start at 0 and 13, and
    // the next one at 24.
    if (at + sizeof(TextHeader) > chunk_at + have) {
      chunk_at = at;
      have = texts_->ReadBack(at, chunk.data(), chunk.size());
      if (have < sizeof(TextHeader)) throw std::logic_error("a shared string missing from its spool");
    }
    starts_.push_back(static_cast<std::uint32_t>(at));
    at += sizeof(TextHeader) + HeaderIn(chunk.data() + (at - chunk_at)).size;
  }
}

std::string SharedStrings::Text(std::uint32_t index) const {
  if (forgotten_) throw std::logic_error("a text read after the shared strings forgot theirs");
  // Throws std::out_of_range for an index the table lacks, and for every index before
  // KeepTextPlaces has run.
  const std::uint32_t at = starts_.at(index);
  TextHeader header;
  if (texts_->ReadBack(at, &header, sizeof header) == sizeof header) {
    std::string text(header.size, '\0');
    if (texts_->ReadBack(at + sizeof header, text.data(), text.size()) == text.size()) return text;
  }
  throw std::logic_error("a shared string missing from its spool");
}

void SharedStrings::Store(std::string_view text, std::uint32_t hash) {
  const std::uint64_t at = texts_->Size();
  // Places are kept in 32 bits with kEmpty as the mark of a free slot, so the whole entry must end
  // below it.
  if (at + sizeof(TextHeader) + text.size() >= kEmpty) {
    throw std::length_error("a report with more distinct texts than a workbook can hold");
  }
  const TextHeader header{static_cast<std::uint32_t>(strings_), static_cast<std::uint32_t>(text.size())};
  texts_->Write(&header, sizeof header);
  texts_->Write(text.data(), text.size());

  // With 1,024 slots the 717th text makes the table grow. The mask is taken afterwards, since Grow
  // changes the size.
  if ((strings_ + 1) * 10 > slots_.size() * 7) Grow();
  const std::size_t mask = slots_.size() - 1;
  std::size_t i = hash & mask;
  while (slots_[i].at != kEmpty) i = (i + 1) & mask;
  slots_[i] = {hash, static_cast<std::uint32_t>(at)};
}

// The slots keep the part of each hash that places them, so the texts are not read again.
void SharedStrings::Grow() {
  if (slots_.size() > (std::size_t{1} << 31)) {
    throw std::length_error("a report with more distinct texts than a workbook can hold");
  }
  std::vector<Slot> slots(slots_.size() * 2);
  const std::size_t mask = slots.size() - 1;
  for (const Slot& slot : slots_) {
    if (slot.at == kEmpty) continue;
    // The larger mask lets one more bit of the hash count: hash 1500 moves from slot 476 of 1,024
    // to slot 1500 of 2,048.
    std::size_t i = slot.hash & mask;
    while (slots[i].at != kEmpty) i = (i + 1) & mask;
    slots[i] = slot;
  }
  slots_ = std::move(slots);
}

void SharedStrings::WriteRecords(std::string_view utf8) {
  const std::u16string text = common::Utf8ToUtf16(utf8);
  const bool compressed = FitsInOneByte(text);
  // Length, flags and the first character (both halves of a surrogate pair) stay together.
  std::size_t first = text.empty() ? 0 : (IsHighSurrogate(text[0]) && text.size() > 1 ? 2 : 1);
  // Two bytes of length, one of flags, then the first character: 3 bytes for an empty text, 4 for
  // "A", 7 for a surrogate pair. If they don't fit, the string starts a CONTINUE record, with no
  // extra flags byte before it.
  const std::size_t header = 3 + first * (compressed ? 1 : 2);
  if (records_.RecordDataSize() + header > kMaxRecordData) ContinueRecord(records_);
  records_.U16(static_cast<std::uint16_t>(text.size()));
  records_.U8(compressed ? 0 : 1);
  WriteCharacters(text, compressed);
}

void SharedStrings::WriteCharacters(std::u16string_view text, bool compressed) {
  const std::size_t unit = compressed ? 1 : 2;
  std::size_t pos = 0;
  while (true) {
    // Rounds down: 5 bytes left hold two 2-byte characters, and the record ends a byte short.
    std::size_t fit = (kMaxRecordData - records_.RecordDataSize()) / unit;
    std::size_t count = std::min(fit, text.size() - pos);
    // A pair that would be split goes whole into the next record.
    if (pos + count < text.size() && count > 0 && IsHighSurrogate(text[pos + count - 1])) --count;
    records_.Characters(text.substr(pos, count), compressed);
    pos += count;
    if (pos == text.size()) return;
    ContinueRecord(records_);
    records_.U8(compressed ? 0 : 1);
  }
}

void SharedStrings::Close() {
  if (closed_) return;
  records_.End();
  // The stream's remaining bytes must reach the spool before the spool itself is flushed.
  records_.Flush();
  spool_->Flush();
  texts_->Flush();
  closed_ = true;
}

void SharedStrings::ForgetTexts() {
  if (!closed_) throw std::logic_error("the texts of an open shared string table forgotten");
  texts_.reset();
  // Assigning a fresh vector gives the memory back, which clear() would not.
  slots_ = decltype(slots_)();
  cache_ = decltype(cache_)();
  forgotten_ = true;
}

std::size_t SharedStrings::TableBytes() const {
  if (!closed_) throw std::logic_error("a shared string table measured before it was closed");
  // The EXTSST record adds its 4-byte header, the strings per bucket and 8 bytes a bucket: 1,006
  // bytes for 1,000 strings.
  return records_.Position() + 4 + 2 + 8 * Buckets(Size());
}

// The records are read back one at a time and their strings followed, for EXTSST: where every
// bucket's first string starts, and its offset in its record.
void SharedStrings::WriteTo(const BiffStream::Sink& sink, std::size_t at) const {
  if (!closed_) throw std::logic_error("a shared string table written before it was closed");
  const std::size_t per_bucket = StringsPerBucket(Size());
  BiffStream extsst;
  extsst.Begin(biff::kExtSst);
  extsst.U16(static_cast<std::uint16_t>(per_bucket));

  std::vector<std::uint8_t> piece;
  std::size_t strings = 0;
  std::size_t chars_left = 0;  // of a string continued in the next record
  std::size_t unit = 1;
  const std::size_t size = records_.Position();
  for (std::size_t record = 0; record < size;) {
    const std::size_t start = piece.size();
    piece.resize(start + 4);
    spool_->ReadAt(record, piece.data() + start, 4);
    const std::size_t length = piece[start + 2] | static_cast<std::size_t>(piece[start + 3]) << 8;
    piece.resize(start + 4 + length);
    spool_->ReadAt(record + 4, piece.data() + start + 4, length);
    // Taken after the last resize, which may move the buffer.
    const std::uint8_t* data = piece.data() + start + 4;
    std::size_t i = 0;
    // The first record opens with the two counts, left at zero by the constructor: all references,
    // then distinct strings. The strings begin after them.
    if (record == 0) {
      PutU32(piece.data() + 4, references_);
      PutU32(piece.data() + 8, static_cast<std::uint32_t>(Size()));
      i = 8;
    }
    // A record that resumes a string opens with a flags byte, which sets the character width anew;
    // any other starts with a string's length.
    if (chars_left > 0 && i < length) unit = (data[i++] & 1) ? 2 : 1;
    while (i < length) {
      if (chars_left == 0) {
        if (strings % per_bucket == 0) {
          // The stream position, then the offset from the start of the record, header included.
          // For a table at 1000 the first string gives 1012 and 12.
          extsst.U32(static_cast<std::uint32_t>(at + record + 4 + i));
          extsst.U16(static_cast<std::uint16_t>(4 + i));
          extsst.U16(0);
        }
        ++strings;
        chars_left = data[i] | static_cast<std::size_t>(data[i + 1]) << 8;
        unit = (data[i + 2] & 1) ? 2 : 1;
        i += 3;
      }
      // What this record lacks of the string stays in chars_left for the next one.
      const std::size_t take = std::min(chars_left, (length - i) / unit);
      i += take * unit;
      chars_left -= take;
      if (take == 0 && chars_left > 0) break;
    }
    record += 4 + length;
    if (piece.size() >= kCopyBytes || record == size) {
      sink(piece);
      piece.clear();
    }
  }
  if (strings != Size()) throw std::logic_error("a shared string table read back with another count");
  extsst.End();
  sink(extsst.Bytes());
}

}  // namespace reporting::detail
