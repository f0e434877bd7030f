#include "variant_argument.h"

#include <stdexcept>

#include "com/bstr.h"
#include "com/dispatch.h"
#include "common/utf.h"

namespace service {
namespace {

// Frees the variant whatever way the caller leaves.
struct OwnedVariant {
  VARIANT v;
  OwnedVariant() { VariantInit(&v); }
  ~OwnedVariant() { VariantClear(&v); }
  OwnedVariant(const OwnedVariant&) = delete;
  OwnedVariant& operator=(const OwnedVariant&) = delete;
};

std::string FailureText(HRESULT result, EXCEPINFO& exception) {
  std::string text;
  if (result == DISP_E_EXCEPTION && exception.bstrDescription)
    text = common::Utf16ToUtf8(std::u16string_view(exception.bstrDescription, SysStringLen(exception.bstrDescription)));
  SysFreeString(exception.bstrDescription);
  SysFreeString(exception.bstrSource);
  SysFreeString(exception.bstrHelpFile);
  return text;
}

// Calls a member by name with the arguments given in order, as a late-bound property read.
void InvokeByName(IDispatch* object, const std::string& owner, const char16_t* member, VARIANT* args,
                  UINT arg_count, VARIANT& result) {
  if (object == nullptr) throw std::runtime_error("Object variable not set: " + owner + " is Nothing.");
  LPOLESTR name = const_cast<LPOLESTR>(member);
  DISPID id = DISPID_UNKNOWN;
  const std::string member_text = common::Utf16ToUtf8(member);
  if (FAILED(object->GetIDsOfNames(GUID_NULL, &name, 1, LOCALE_USER_DEFAULT, &id)))
    throw std::runtime_error("Object doesn't support this property or method: " + owner + " has no " + member_text +
                             ".");
  DISPPARAMS params{args, nullptr, arg_count, 0};
  EXCEPINFO exception{};
  UINT arg_error = 0;
  const HRESULT hr = object->Invoke(id, GUID_NULL, LOCALE_USER_DEFAULT, DISPATCH_METHOD | DISPATCH_PROPERTYGET,
                                    &params, &result, &exception, &arg_error);
  if (FAILED(hr)) {
    const std::string detail = FailureText(hr, exception);
    throw std::runtime_error(owner + "." + member_text + " failed" + (detail.empty() ? "." : ": " + detail));
  }
}

}  // namespace

std::string VariantText(const VARIANT& value, const std::string& what) {
  const VARIANT* inner = &value;
  while (inner->vt == (VT_BYREF | VT_VARIANT) && inner->pvarVal) inner = inner->pvarVal;
  const VARTYPE type = static_cast<VARTYPE>(inner->vt & ~VT_BYREF);
  if (type == VT_NULL) throw std::runtime_error("Invalid use of Null: " + what + " is Null.");
  if (type & VT_ARRAY) throw std::runtime_error("Type mismatch: " + what + " is an array, not a text or a number.");
  OwnedVariant direct;
  if (FAILED(VariantCopyInd(&direct.v, inner)))
    throw std::runtime_error("Type mismatch: " + what + " cannot be read.");
  OwnedVariant text;
  if (FAILED(VariantChangeType(&text.v, &direct.v, VARIANT_ALPHABOOL, VT_BSTR))) {
    if (type == VT_DISPATCH || type == VT_UNKNOWN)
      throw std::runtime_error("Type mismatch: " + what + " is an object without a value.");
    throw std::runtime_error("Type mismatch: " + what + " has no text form.");
  }
  return common::Utf16ToUtf8(std::u16string_view(text.v.bstrVal, SysStringLen(text.v.bstrVal)));
}

VariantArgument::VariantArgument(const VARIANT* value, std::string name) : value_(value), name_(std::move(name)) {}

const VARIANT* VariantArgument::Resolved() const {
  const VARIANT* v = value_;
  while (v != nullptr && v->vt == (VT_BYREF | VT_VARIANT)) v = v->pvarVal;
  return v;
}

bool VariantArgument::IsMissing() const {
  const VARIANT* v = Resolved();
  return v == nullptr || (v->vt == VT_ERROR && v->scode == DISP_E_PARAMNOTFOUND);
}

bool VariantArgument::IsCollection() const {
  const VARIANT* v = Resolved();
  return v != nullptr && (v->vt == VT_DISPATCH || v->vt == (VT_BYREF | VT_DISPATCH));
}

namespace {
IDispatch* DispatchOf(const VARIANT& v) { return v.vt & VT_BYREF ? *v.ppdispVal : v.pdispVal; }
}  // namespace

std::int32_t VariantArgument::Count() const {
  if (!IsCollection())
    throw std::runtime_error("Type mismatch: " + name_ + " must be a collection of IDs, not a single value.");
  OwnedVariant result;
  InvokeByName(DispatchOf(*Resolved()), name_, u"Count", nullptr, 0, result.v);
  OwnedVariant count;
  if (FAILED(VariantChangeType(&count.v, &result.v, 0, VT_I4)))
    throw std::runtime_error("Type mismatch: " + name_ + ".Count is not a whole number.");
  return count.v.lVal;
}

std::string VariantArgument::ItemText(std::int32_t position) const {
  OwnedVariant index;
  index.v.vt = VT_I4;
  index.v.lVal = position;
  OwnedVariant item;
  InvokeByName(DispatchOf(*Resolved()), name_, u"Item", &index.v, 1, item.v);
  return VariantText(item.v, name_ + ".Item(" + std::to_string(position) + ")");
}

std::string VariantArgument::Text() const {
  if (IsMissing()) return {};
  return VariantText(*Resolved(), name_);
}

}  // namespace service
