#pragma once
// A key made at random for one file of sealed pieces and never written anywhere: AES-256 in
// counter mode, each piece from a counter of its own (its number times 2^64). A piece number
// must seal one text only: a file gives each piece it writes a number never used before.
#include <nettle/aes.h>

#include <cstddef>
#include <cstdint>
#include <memory>

namespace ado::detail {

class SealingKey {
 public:
  // Null when the kernel's random source gives nothing.
  static std::unique_ptr<SealingKey> Make();
  ~SealingKey();
  SealingKey(const SealingKey&) = delete;
  SealingKey& operator=(const SealingKey&) = delete;

  // `size` bytes from `from` to `to` as piece `piece`; sealing and opening are the same.
  void Run(std::uint64_t piece, const unsigned char* from, unsigned char* to, std::size_t size) const;

 private:
  SealingKey() = default;
  aes256_ctx key_{};
};

// Overwrites `size` bytes in a way the compiler keeps.
void Forget(void* bytes, std::size_t size);

}  // namespace ado::detail
