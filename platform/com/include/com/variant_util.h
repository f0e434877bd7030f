#pragma once
// An owning VARIANT, and whether an optional argument was left out.
#include <cstdint>
#include <string_view>

#include "com/variant.h"

namespace com {

class Variant {
 public:
  Variant() { VariantInit(&v_); }
  explicit Variant(std::int32_t n);
  explicit Variant(std::string_view utf8);
  explicit Variant(const char* utf8) : Variant(std::string_view(utf8)) {}  // not the Boolean one
  explicit Variant(bool b);
  static Variant Missing();  // an optional argument left out
  Variant(const Variant& o);
  Variant& operator=(const Variant& o);
  Variant(Variant&& o) noexcept;
  Variant& operator=(Variant&& o) noexcept;
  ~Variant() { VariantClear(&v_); }

  VARIANT* get() { return &v_; }
  const VARIANT* get() const { return &v_; }
  VARIANT* operator->() { return &v_; }
  const VARIANT* operator->() const { return &v_; }
  // Releases what it holds and hands out the VARIANT for an out parameter.
  VARIANT* Out() {
    VariantClear(&v_);
    return &v_;
  }

 private:
  VARIANT v_;
};

// A left-out optional argument: VT_ERROR holding DISP_E_PARAMNOTFOUND (references followed).
bool IsMissing(const VARIANT& v);

}  // namespace com
