/*
 * Reads an optional VARIANT as missing, as a single value or as an object with Count and Item.
 * IsMissing and IsCollection tell the forms apart, after which Text, or Count and ItemText, fetch
 * the content. The VARIANT is borrowed and must outlive the argument object. Failed conversions
 * and calls surface as com::ComError, led by the argument's name.
 */
#include "variant_argument.h"

#include "com/error.h"
#include "com/variant_util.h"

namespace service {
namespace {

// The same failure, its description led by the name of what failed.
[[noreturn]] void Rethrow(const com::ComError& error, const std::string& what) {
  // The code stays as it was, so a host still sees the original HRESULT; the text becomes, say,
  // "varIDs.Item(2): " and the reason.
  throw com::ComError(error.code(), what + ": " + error.what());
}

}  // namespace

std::string VariantText(const VARIANT& value, const std::string& what) {
  try {
    return com::TextOf(value);
  } catch (const com::ComError& error) {
    Rethrow(error, what);
  }
}

VariantArgument::VariantArgument(const VARIANT* value, std::string name) : value_(value), name_(std::move(name)) {}

const VARIANT* VariantArgument::Resolved() const {
  // A null pointer, at the start or inside the chain, ends the loop and comes back as null.
  const VARIANT* v = value_;
  while (v != nullptr && v->vt == (VT_BYREF | VT_VARIANT)) v = v->pvarVal;
  return v;
}

bool VariantArgument::IsMissing() const { return value_ == nullptr || com::IsMissing(*value_); }

bool VariantArgument::IsCollection() const {
  const VARIANT* v = Resolved();
  // Looks at the type tag alone; whether the object has Count and Item shows when they are called.
  return v != nullptr && (v->vt == VT_DISPATCH || v->vt == (VT_BYREF | VT_DISPATCH));
}

std::int32_t VariantArgument::Count() const {
  // Also stops a null value_, which counts as no collection, before it is dereferenced below.
  if (!IsCollection())
    throw com::ComError(DISP_E_TYPEMISMATCH, name_ + " must be a collection of IDs, not a single value");
  try {
    // Both flags are passed because a collection may offer Count as a method or as a property.
    const com::Variant count =
        com::InvokeByName(com::ObjectOf(*value_).get(), "Count", DISPATCH_METHOD | DISPATCH_PROPERTYGET);
    return com::LongOf(*count.get());
  } catch (const com::ComError& error) {
    Rethrow(error, name_ + ".Count");
  }
}

// Needs an argument for which IsCollection holds, as it dereferences value_ unchecked. The
// position goes to Item unchanged, so the caller picks the collection's base.
std::string VariantArgument::ItemText(std::int32_t position) const {
  const std::string item = name_ + ".Item(" + std::to_string(position) + ")";
  com::Variant value;
  try {
    value = com::InvokeByName(com::ObjectOf(*value_).get(), "Item", DISPATCH_METHOD | DISPATCH_PROPERTYGET,
                              {com::Variant(position)});
  } catch (const com::ComError& error) {
    Rethrow(error, item);
  }
  // Stands outside the try block because VariantText already puts the item's name before its
  // error.
  return VariantText(*value.get(), item);
}

std::string VariantArgument::Text() const {
  if (IsMissing()) return {};
  return VariantText(*value_, name_);
}

}  // namespace service
