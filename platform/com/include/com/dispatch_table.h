#pragma once
// The description of a dual interface's members, from which IDispatch (GetIDsOfNames, Invoke)
// and the type information are both answered. Each member names its vtable function; the
// parameter kinds come from that function's signature, so the late-bound road converts the
// arguments and then makes the very call an early-bound caller makes:
//   LONG or an enumeration (32-bit)  -> VT_I4        SHORT -> VT_BOOL (VARIANT_BOOL)
//   BSTR -> VT_BSTR                   BSTR*, LONG*, SHORT*, VARIANT* -> by reference
// When a function has one parameter more than the description names, the last one is the
// [out, retval] result.
#include <cstddef>
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "com/dispatch.h"
#include "com/types.h"
#include "com/variant.h"

namespace com {

enum class MemberKind { Method, PropertyGet, PropertyPut };

struct ParamDescription {
  std::string name;
  VARTYPE vt = VT_EMPTY;  // VT_I4, VT_BOOL, VT_BSTR or VT_VARIANT
  bool by_ref = false;
  bool optional = false;
  std::string enum_name;  // set when the 32-bit value is of this enumeration
};

// One argument on its way to the member: the converted value, or a copy of the caller's
// VARIANT, and what a by-reference parameter receives.
struct CallArgument {
  VARIANT value;
  void* ref;
};

using MemberThunk = HRESULT (*)(void* object, CallArgument* arguments);

struct MemberDescription {
  std::string name;
  MemberKind kind = MemberKind::Method;
  DISPID dispid = 0;  // given by DispatchTable
  std::vector<ParamDescription> params;  // without the result
  VARTYPE result = VT_EMPTY;  // type of the [out, retval] result; VT_EMPTY when there is none
  MemberThunk thunk = nullptr;
  std::string doc;
};

// A parameter as the description names it.
class Param {
 public:
  Param(const char* name) : name_(name) {}  // NOLINT: the names read best as plain strings
  Param& Optional() {
    optional_ = true;
    return *this;
  }
  Param& Enum(const char* enum_name) {
    enum_name_ = enum_name;
    return *this;
  }
  const std::string& name() const { return name_; }
  bool optional() const { return optional_; }
  const std::string& enum_name() const { return enum_name_; }

 private:
  std::string name_;
  bool optional_ = false;
  std::string enum_name_;
};

namespace detail {

template <typename T>
struct ParamTraits {
  static_assert(std::is_enum_v<T> && sizeof(T) == sizeof(LONG), "unsupported parameter type");
  static constexpr VARTYPE vt = VT_I4;
  static constexpr bool by_ref = false;
  static T Get(CallArgument& a) { return static_cast<T>(a.value.lVal); }
};
template <>
struct ParamTraits<LONG> {
  static constexpr VARTYPE vt = VT_I4;
  static constexpr bool by_ref = false;
  static LONG Get(CallArgument& a) { return a.value.lVal; }
};
template <>
struct ParamTraits<SHORT> {
  static constexpr VARTYPE vt = VT_BOOL;
  static constexpr bool by_ref = false;
  static SHORT Get(CallArgument& a) { return a.value.boolVal; }
};
template <>
struct ParamTraits<BSTR> {
  static constexpr VARTYPE vt = VT_BSTR;
  static constexpr bool by_ref = false;
  static BSTR Get(CallArgument& a) { return a.value.bstrVal; }
};
template <typename Pointee, VARTYPE kVt>
struct ByRefTraits {
  static constexpr VARTYPE vt = kVt;
  static constexpr bool by_ref = true;
  static Pointee* Get(CallArgument& a) { return static_cast<Pointee*>(a.ref); }
};
template <>
struct ParamTraits<BSTR*> : ByRefTraits<BSTR, VT_BSTR> {};
template <>
struct ParamTraits<LONG*> : ByRefTraits<LONG, VT_I4> {};
template <>
struct ParamTraits<SHORT*> : ByRefTraits<SHORT, VT_BOOL> {};
template <>
struct ParamTraits<VARIANT*> : ByRefTraits<VARIANT, VT_VARIANT> {};

template <auto Function>
struct Thunk;

template <typename Interface, typename... Args, HRESULT (Interface::*Function)(Args...)>
struct Thunk<Function> {
  static constexpr std::size_t arity = sizeof...(Args);

  static HRESULT Call(void* object, CallArgument* arguments) {
    return Apply(static_cast<Interface*>(object), arguments, std::index_sequence_for<Args...>{});
  }
  template <std::size_t... I>
  static HRESULT Apply(Interface* self, CallArgument* arguments, std::index_sequence<I...>) {
    return (self->*Function)(ParamTraits<Args>::Get(arguments[I])...);
  }
  static std::vector<ParamDescription> Params() {
    return {ParamDescription{"", ParamTraits<Args>::vt, ParamTraits<Args>::by_ref, false, ""}...};
  }
};

MemberDescription Describe(std::string name, MemberKind kind, std::vector<ParamDescription> signature,
                           MemberThunk thunk, std::initializer_list<Param> names);

}  // namespace detail

template <auto Function>
MemberDescription Method(std::string name, std::initializer_list<Param> params = {}) {
  using T = detail::Thunk<Function>;
  return detail::Describe(std::move(name), MemberKind::Method, T::Params(), &T::Call, params);
}
template <auto Function>
MemberDescription PropertyGet(std::string name) {
  using T = detail::Thunk<Function>;
  return detail::Describe(std::move(name), MemberKind::PropertyGet, T::Params(), &T::Call, {});
}
template <auto Function>
MemberDescription PropertyPut(std::string name, Param value = "value") {
  using T = detail::Thunk<Function>;
  return detail::Describe(std::move(name), MemberKind::PropertyPut, T::Params(), &T::Call, {value});
}

// Compares a member or type name with a caller's name, ignoring the letter case of ASCII letters.
bool NameEquals(std::string_view name, const OLECHAR* caller_name);

class DispatchTable {
 public:
  // Members in vtable order. A property's get and put share one DISPID; names are numbered
  // from 1 in the order of their first member. Throws std::logic_error on a bad description.
  explicit DispatchTable(std::vector<MemberDescription> members);

  const std::vector<MemberDescription>& members() const { return members_; }
  // The member a call with these flags reaches, or null.
  const MemberDescription* Find(DISPID id, WORD flags) const;
  // Letter case is ignored; names after the first are parameter names of that member.
  HRESULT GetIDsOfNames(LPOLESTR* names, UINT count, DISPID* ids) const;
  // object is the interface pointer the thunks call through.
  HRESULT Invoke(void* object, DISPID id, WORD flags, DISPPARAMS* params, VARIANT* result, EXCEPINFO* exception,
                 UINT* argument_error) const;

 private:
  std::vector<MemberDescription> members_;
};

}  // namespace com
