#pragma once
// An owning BSTR and the conversions between BSTR and the UTF-8 strings of the C++ code.
#include <string>
#include <string_view>
#include <utility>

#include "com/bstr.h"

namespace com {

class Bstr {
 public:
  Bstr() = default;
  explicit Bstr(std::u16string_view text);
  static Bstr FromUtf8(std::string_view utf8);
  static Bstr Attach(BSTR b) {
    Bstr r;
    r.b_ = b;
    return r;
  }
  Bstr(const Bstr&) = delete;
  Bstr& operator=(const Bstr&) = delete;
  Bstr(Bstr&& o) noexcept : b_(std::exchange(o.b_, nullptr)) {}
  Bstr& operator=(Bstr&& o) noexcept {
    std::swap(b_, o.b_);
    return *this;
  }
  ~Bstr() { SysFreeString(b_); }

  BSTR get() const { return b_; }
  BSTR Detach() { return std::exchange(b_, nullptr); }
  // For out parameters: frees what it holds and hands out the slot.
  BSTR* Out() {
    SysFreeString(std::exchange(b_, nullptr));
    return &b_;
  }

 private:
  BSTR b_ = nullptr;
};

// A null BSTR reads as the empty string; embedded zeros are kept.
std::u16string ToUtf16(BSTR b);
std::string ToUtf8(BSTR b);

// A newly allocated BSTR; throws std::bad_alloc when there is no memory.
BSTR AllocateBstr(std::u16string_view text);
BSTR AllocateBstr(std::string_view utf8);

}  // namespace com
