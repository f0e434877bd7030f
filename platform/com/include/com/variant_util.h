#pragma once
// An owning VARIANT, and reading the arguments a member receives as VARIANTs.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "com/dispatch.h"
#include "com/ptr.h"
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
  static Variant Object(IDispatch* object);  // adds a reference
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
// The object a VARIANT holds (references followed); null when it holds none.
ComPtr<IDispatch> ObjectOf(const VARIANT& v);

// The text of a value as the automation conversion gives it (Booleans "True" / "False");
// throws ComError (DISP_E_TYPEMISMATCH) for Null, a missing argument, an array, an object
// without a default value.
std::string TextOf(const VARIANT& v);
std::int32_t LongOf(const VARIANT& v);

// Calls a member of an object by name (a method or a property read); throws ComError with the
// object's error description when it fails.
Variant InvokeByName(IDispatch* object, std::string_view name, WORD flags, std::vector<Variant> arguments = {});

}  // namespace com
