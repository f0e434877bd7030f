#pragma once
// Blocks of a loaded table's numbers kept on disk instead of in memory, so that a large project
// takes no more memory than a small one: an unnamed temporary file holds them sealed (AES-256 in
// counter mode, each block from a counter of its own) with a key made at random for this process
// and never written anywhere. Nothing of the database is on disk in the clear. The blocks used last are kept
// in memory, read back as statements reach the others. One thread uses a set of blocks at a time.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "sealing_key.h"

namespace ado::detail {

class SealedBlocks {
 public:
  static constexpr std::size_t kBlockSize = 1024;

  // Null when no temporary file can be made or sealing is not available: the caller keeps its
  // numbers in memory. `blocks_kept`: how many blocks memory holds at most.
  static std::unique_ptr<SealedBlocks> Open(std::size_t blocks_kept);
  ~SealedBlocks();
  SealedBlocks(const SealedBlocks&) = delete;
  SealedBlocks& operator=(const SealedBlocks&) = delete;

  // Seals `size` bytes as the next blocks, one after the other (the rest of the last one reads as
  // zeros), and writes them out; the number of the first, nothing when they could not all be
  // written.
  std::optional<std::uint32_t> Append(const void* bytes, std::size_t size);

  // Block `number`, kept in memory until the clock hand finds it unread since its last pass and
  // another block needs its place. Throws Error when it cannot be read back.
  const unsigned char* Block(std::uint32_t number) const {
    const std::int32_t slot = slot_of_[number];
    if (slot < 0) return Load(number);
    used_[static_cast<std::size_t>(slot)] = 1;
    return KeptAt(static_cast<std::size_t>(slot));
  }

  std::size_t blocks() const { return slot_of_.size(); }
  std::size_t blocks_kept() const { return block_of_slot_.size(); }

 private:
  SealedBlocks(int fd, std::unique_ptr<SealingKey> cipher, std::size_t blocks_kept);
  const unsigned char* Load(std::uint32_t number) const;
  // Memory for the blocks kept is taken a piece at a time, as the blocks read back first need it.
  static constexpr std::size_t kSlotsPerPiece = 64;
  unsigned char* KeptAt(std::size_t slot) const {
    return kept_[slot / kSlotsPerPiece].get() + slot % kSlotsPerPiece * kBlockSize;
  }

  int fd_;
  std::unique_ptr<SealingKey> cipher_;
  mutable std::vector<std::int32_t> slot_of_;         // by block: where memory holds it, -1 if not
  mutable std::vector<std::uint32_t> block_of_slot_;  // UINT32_MAX: free
  mutable std::vector<std::uint8_t> used_;            // read since the hand last passed it
  mutable std::vector<std::unique_ptr<unsigned char[]>> kept_;  // pieces, in order of slot
  mutable std::size_t hand_ = 0;
};

}  // namespace ado::detail
