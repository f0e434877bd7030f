#pragma once
// How failures cross the binary interface: code inside throws; the member that the caller
// called turns the exception into a failed HRESULT and leaves an error object on the thread.
#include <new>
#include <stdexcept>
#include <string>
#include <string_view>

#include "com/errorinfo.h"

namespace com {

// A failure with a result code of its own (otherwise a member fails with E_FAIL).
class ComError : public std::runtime_error {
 public:
  ComError(HRESULT code, const std::string& description) : std::runtime_error(description), code_(code) {}
  HRESULT code() const { return code_; }

 private:
  HRESULT code_;
};

// Leaves an error object with this description, source and interface on the thread.
void SetErrorObject(std::string_view description, std::string_view source, REFIID iid);

// The HRESULT for an exception that ended a member, after leaving its error object.
HRESULT FailureFromException(std::string_view source, REFIID iid) noexcept;

// Runs a member's body: success is S_OK, an exception a failed HRESULT with an error object.
template <typename Body>
HRESULT Guarded(std::string_view source, REFIID iid, Body&& body) noexcept {
  SetErrorInfo(0, nullptr);
  try {
    body();
    return S_OK;
  } catch (...) {
    return FailureFromException(source, iid);
  }
}

// The description and source of the thread's error object, which stays in place; empty when
// there is none.
struct ErrorText {
  std::string description;
  std::string source;
};
ErrorText PeekErrorObject();

}  // namespace com
