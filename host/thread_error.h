#pragma once
// The error object that a failed call left on the thread.
#include <string>

namespace host {

// Its description, taken off the thread; "" when the call left none.
std::string TakeErrorDescription();

}  // namespace host
