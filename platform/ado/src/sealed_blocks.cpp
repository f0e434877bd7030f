#include "sealed_blocks.h"

#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstring>

#include "ado/ado.h"
#include "common/unnamed_file.h"

namespace ado::detail {
namespace {

constexpr std::uint32_t kFree = UINT32_MAX;

}  // namespace

// Block n is sealed as piece n: a block is written once and never again (a number whose write
// failed is not used again), so no counter ever seals two texts.
std::unique_ptr<SealedBlocks> SealedBlocks::Open(std::size_t blocks_kept) {
  auto cipher = SealingKey::Make();
  if (blocks_kept == 0 || !cipher) return nullptr;
  const int fd = common::OpenUnnamedTemporaryFile();
  if (fd < 0) return nullptr;
  return std::unique_ptr<SealedBlocks>(new SealedBlocks(fd, std::move(cipher), blocks_kept));
}

SealedBlocks::SealedBlocks(int fd, std::unique_ptr<SealingKey> cipher, std::size_t blocks_kept)
    : fd_(fd),
      cipher_(std::move(cipher)),
      block_of_slot_(blocks_kept, kFree),
      used_(blocks_kept, 0) {}

SealedBlocks::~SealedBlocks() {
  for (std::size_t piece = 0; piece < kept_.size(); ++piece) {
    const std::size_t slots = std::min(kSlotsPerPiece, used_.size() - piece * kSlotsPerPiece);
    Forget(kept_[piece].get(), slots * kBlockSize);
  }
  ::close(fd_);
}

std::optional<std::uint32_t> SealedBlocks::Append(const void* bytes, std::size_t size) {
  const std::size_t count = (size + kBlockSize - 1) / kBlockSize;
  if (count == 0 || count >= static_cast<std::size_t>(INT32_MAX) - slot_of_.size()) return std::nullopt;
  const auto first = static_cast<std::uint32_t>(slot_of_.size());
  const auto* from = static_cast<const unsigned char*>(bytes);
  std::array<unsigned char, kBlockSize> plain{}, sealed;
  bool written_all = true;
  for (std::size_t b = 0; b < count && written_all; ++b) {
    const std::size_t part = std::min(kBlockSize, size - b * kBlockSize);
    std::memcpy(plain.data(), from + b * kBlockSize, part);
    std::memset(plain.data() + part, 0, kBlockSize - part);
    const auto number = static_cast<std::uint32_t>(first + b);
    cipher_->Run(number, plain.data(), sealed.data(), kBlockSize);
    written_all = common::WriteWholeAt(fd_, sealed.data(), kBlockSize, std::uint64_t{number} * kBlockSize);
  }
  Forget(plain.data(), plain.size());
  slot_of_.resize(slot_of_.size() + count, -1);  // taken even when a write failed: never sealed again
  if (!written_all) return std::nullopt;
  return first;
}

const unsigned char* SealedBlocks::Load(std::uint32_t number) const {
  // The hand passes the blocks read since it last came by once, and takes the first it finds unread.
  while (used_[hand_]) {
    used_[hand_] = 0;
    hand_ = (hand_ + 1) % used_.size();
  }
  const std::size_t slot = hand_;
  hand_ = (hand_ + 1) % used_.size();
  if (block_of_slot_[slot] != kFree) slot_of_[block_of_slot_[slot]] = -1;
  block_of_slot_[slot] = kFree;

  std::array<unsigned char, kBlockSize> sealed;
  if (!common::ReadWholeAt(fd_, sealed.data(), kBlockSize, std::uint64_t{number} * kBlockSize)) {
    throw Error("The working copy of the database could not be read back from the temporary folder.");
  }
  while (kept_.size() <= slot / kSlotsPerPiece) {  // the hand takes the slots in order on its first round
    const std::size_t slots = std::min(kSlotsPerPiece, used_.size() - kept_.size() * kSlotsPerPiece);
    kept_.push_back(std::make_unique_for_overwrite<unsigned char[]>(slots * kBlockSize));
  }
  unsigned char* to = KeptAt(slot);
  cipher_->Run(number, sealed.data(), to, kBlockSize);
  block_of_slot_[slot] = number;
  slot_of_[number] = static_cast<std::int32_t>(slot);
  used_[slot] = 1;
  return to;
}

}  // namespace ado::detail
