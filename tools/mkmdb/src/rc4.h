#pragma once
// RC4, which Jet uses to scramble the header page.
#include <cstddef>
#include <cstdint>
#include <span>

namespace mkmdb {

// XORs `data` with the RC4 key stream of `key` (applying it twice restores the data).
void Rc4Apply(std::span<const std::uint8_t> key, std::span<std::uint8_t> data);

}  // namespace mkmdb
