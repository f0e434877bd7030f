#pragma once
// The two kinds of failure of the reporting engine. Both carry a message meant for the user.
#include <stdexcept>

namespace reporting {

// A layout definition that cannot be loaded; the message names the file and the line.
class LayoutError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A failing call on a layout or one of its controls: an unknown control name, a control of
// another kind than asked for, a sub-report control without a child, an unknown layout name.
class ReportError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace reporting
