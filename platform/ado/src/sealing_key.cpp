/*
 * Fills a key from the kernel's random source, expands it into the cipher's schedule and runs data
 * through the keystream that gives; the raw bytes are wiped once the schedule is set, the schedule
 * on destruction.
 */
#include "sealing_key.h"

#include <nettle/ctr.h>
#include <sys/random.h>

#include <array>
#include <cerrno>

namespace ado::detail {

void Forget(void* bytes, std::size_t size) {
  volatile auto* p = static_cast<volatile unsigned char*>(bytes);
  for (std::size_t i = 0; i < size; ++i) p[i] = 0;
}

std::unique_ptr<SealingKey> SealingKey::Make() {
  std::array<std::uint8_t, AES256_KEY_SIZE> bytes;
  std::size_t got = 0;
  while (got < bytes.size()) {
    // One call may give fewer bytes than asked, so the loop goes on from `got`.
    const ssize_t n = ::getrandom(bytes.data() + got, bytes.size() - got, 0);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return nullptr;
    got += static_cast<std::size_t>(n);
  }
  std::unique_ptr<SealingKey> key(new SealingKey);
  aes256_set_encrypt_key(&key->key_, bytes.data());
  Forget(bytes.data(), bytes.size());
  return key;
}

SealingKey::~SealingKey() { Forget(&key_, sizeof key_); }

void SealingKey::Run(std::uint64_t piece, const unsigned char* from, unsigned char* to, std::size_t size) const {
  std::array<std::uint8_t, AES_BLOCK_SIZE> counter{};
  // Big-endian into the upper half: piece 258 sets counter[6] to 1 and counter[7] to 2. The lower
  // half counts blocks from zero.
  for (std::size_t i = 0; i < 8; ++i) counter[7 - i] = static_cast<std::uint8_t>(piece >> (8 * i));
  ctr_crypt(&key_, reinterpret_cast<nettle_cipher_func*>(aes256_encrypt), AES_BLOCK_SIZE, counter.data(), size, to,
            from);
}

}  // namespace ado::detail
