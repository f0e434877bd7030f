#pragma once
// Text as Jet 4 stores it: UCS-2 little endian, or the compressed form (FF FE, then one byte
// per character whose high byte is zero, a 0x00 byte switching between one- and two-byte mode).
#include <cstdint>
#include <string_view>
#include <vector>

namespace mkmdb {

// The compressed form when it applies and is shorter, else plain UCS-2. `allow_compression`
// is false for memos over 1024 characters, which Jet always stores plain.
void EncodeJetText(std::u16string_view text, bool allow_compression, std::vector<std::uint8_t>& out);

}  // namespace mkmdb
