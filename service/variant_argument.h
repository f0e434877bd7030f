#pragma once
// A report method's optional VARIANT argument as a request argument: a collection is any object,
// asked for Count and Item through IDispatch::Invoke as a late-bound caller would.
#include <string>

#include "com/variant.h"
#include "request_argument.h"

namespace service {

class VariantArgument final : public RequestArgument {
 public:
  // `name` names the argument in error descriptions ("varIDs"). A null value is a missing one.
  VariantArgument(const VARIANT* value, std::string name);

  bool IsMissing() const override;
  bool IsCollection() const override;
  std::int32_t Count() const override;
  std::string ItemText(std::int32_t position) const override;
  std::string Text() const override;

 private:
  const VARIANT* Resolved() const;  // through any VT_BYREF | VT_VARIANT

  const VARIANT* value_;
  std::string name_;
};

// The text form of a value as an automation conversion gives it; throws when it has none
// (Null, an array, an object without a default value). `what` names the value in the error.
std::string VariantText(const VARIANT& value, const std::string& what);

}  // namespace service
