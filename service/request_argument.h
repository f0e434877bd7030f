#pragma once
// An optional argument of a report method as the request reads it. Its text is taken only at
// the step that reads it, so an argument without a text form fails that step and no earlier one.
#include <cstdint>
#include <string>

namespace service {

class RequestArgument {
 public:
  virtual ~RequestArgument() = default;
  virtual bool IsMissing() const = 0;
  virtual bool IsCollection() const = 0;
  // Collection only: its Count, and the text of the item at a position counted from 1.
  virtual std::int32_t Count() const = 0;
  virtual std::string ItemText(std::int32_t position) const = 0;
  // The argument's own text; throws when it has none.
  virtual std::string Text() const = 0;
};

}  // namespace service
