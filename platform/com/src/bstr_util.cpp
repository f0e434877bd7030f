/*
 * Converts between UTF-8, UTF-16 and BSTR; each BSTR made here comes from one function that
 * reports failure as std::bad_alloc.
 */
#include "com/bstr_util.h"

#include <new>

#include "common/utf.h"

namespace com {

Bstr::Bstr(std::u16string_view text) : b_(AllocateBstr(text)) {}

Bstr Bstr::FromUtf8(std::string_view utf8) { return Attach(AllocateBstr(utf8)); }

// Uses the stored length, so embedded nulls survive; null reads as empty.
std::u16string ToUtf16(BSTR b) { return b ? std::u16string(b, SysStringLen(b)) : std::u16string(); }

std::string ToUtf8(BSTR b) { return common::Utf16ToUtf8(ToUtf16(b)); }

BSTR AllocateBstr(std::u16string_view text) {
  BSTR b = SysAllocStringLen(text.data(), static_cast<UINT>(text.size()));
  if (!b) throw std::bad_alloc();
  return b;
}

BSTR AllocateBstr(std::string_view utf8) { return AllocateBstr(common::Utf8ToUtf16(utf8)); }

}  // namespace com
