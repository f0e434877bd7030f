#include "com/bstr.h"

#include <cstdlib>
#include <cstring>
#include <limits>

namespace {

using LengthPrefix = std::uint32_t;

// Room for the prefix, the bytes and a two-byte zero; the bytes themselves are left to the caller.
BSTR AllocateBytes(UINT byte_length) {
  if (byte_length > std::numeric_limits<LengthPrefix>::max() - sizeof(LengthPrefix) - sizeof(OLECHAR)) {
    return nullptr;
  }
  auto* block = static_cast<char*>(std::malloc(sizeof(LengthPrefix) + byte_length + sizeof(OLECHAR)));
  if (!block) return nullptr;
  const LengthPrefix prefix = byte_length;
  std::memcpy(block, &prefix, sizeof prefix);
  char* text = block + sizeof(LengthPrefix);
  // Two zero bytes after the text, also when the byte length is odd.
  text[byte_length] = 0;
  text[byte_length + 1] = 0;
  return reinterpret_cast<BSTR>(text);
}

char* BlockOf(BSTR b) { return reinterpret_cast<char*>(b) - sizeof(LengthPrefix); }

std::size_t Length(const OLECHAR* s) {
  std::size_t n = 0;
  while (s[n]) ++n;
  return n;
}

}  // namespace

BSTR SysAllocStringByteLen(const char* psz, UINT len) {
  BSTR b = AllocateBytes(len);
  if (!b) return nullptr;
  char* bytes = reinterpret_cast<char*>(b);
  if (psz) {
    std::memcpy(bytes, psz, len);
  } else {
    std::memset(bytes, 0, len);
  }
  return b;
}

BSTR SysAllocStringLen(const OLECHAR* strIn, UINT ui) {
  if (ui > std::numeric_limits<UINT>::max() / sizeof(OLECHAR)) return nullptr;
  return SysAllocStringByteLen(reinterpret_cast<const char*>(strIn), ui * sizeof(OLECHAR));
}

BSTR SysAllocString(const OLECHAR* psz) {
  if (!psz) return nullptr;
  return SysAllocStringLen(psz, static_cast<UINT>(Length(psz)));
}

INT SysReAllocStringLen(BSTR* pbstr, const OLECHAR* psz, UINT len) {
  if (!pbstr) return 0;
  // The source may lie inside the old string, so copy before freeing it.
  BSTR fresh = SysAllocStringLen(psz, len);
  if (!fresh) return 0;
  SysFreeString(*pbstr);
  *pbstr = fresh;
  return 1;
}

INT SysReAllocString(BSTR* pbstr, const OLECHAR* psz) {
  if (!pbstr) return 0;
  if (!psz) {
    SysFreeString(*pbstr);
    *pbstr = nullptr;
    return 1;
  }
  return SysReAllocStringLen(pbstr, psz, static_cast<UINT>(Length(psz)));
}

void SysFreeString(BSTR bstrString) {
  if (bstrString) std::free(BlockOf(bstrString));
}

UINT SysStringByteLen(BSTR bstr) {
  if (!bstr) return 0;
  LengthPrefix prefix;
  std::memcpy(&prefix, BlockOf(bstr), sizeof prefix);
  return prefix;
}

UINT SysStringLen(BSTR pbstr) { return SysStringByteLen(pbstr) / sizeof(OLECHAR); }
