/*
 * Carries error text through the thread's COM error object: exceptions become an HRESULT plus
 * text, which can be read back without being consumed.
 */
#include "com/error.h"

#include "com/bstr_util.h"
#include "com/ptr.h"
#include "common/utf.h"

namespace com {

void SetErrorObject(std::string_view description, std::string_view source, REFIID iid) {
  ComPtr<ICreateErrorInfo> create;
  if (FAILED(CreateErrorInfo(create.Out()))) return;
  std::u16string wide_description = common::Utf8ToUtf16(description);
  std::u16string wide_source = common::Utf8ToUtf16(source);
  create->SetGUID(iid);
  create->SetDescription(wide_description.data());
  create->SetSource(wide_source.data());
  ComPtr<IErrorInfo> info;
  if (SUCCEEDED(create.As(IID_IErrorInfo, info))) SetErrorInfo(0, info.get());
}

// Call only from inside a catch block: the bare throw rethrows the exception in flight, and
// without one the program terminates. The handlers run from specific to general, as bad_alloc is
// itself a std::exception.
HRESULT FailureFromException(std::string_view source, REFIID iid) noexcept {
  try {
    throw;
  } catch (const ComError& e) {
    SetErrorObject(e.what(), source, iid);
    return e.code();
  } catch (const std::bad_alloc&) {
    SetErrorObject("out of memory", source, iid);
    return E_OUTOFMEMORY;
  } catch (const std::exception& e) {
    SetErrorObject(e.what(), source, iid);
    return E_FAIL;
  } catch (...) {
    SetErrorObject("unexpected failure", source, iid);
    return E_UNEXPECTED;
  }
}

ErrorText PeekErrorObject() {
  ComPtr<IErrorInfo> info;
  // An empty slot gives S_FALSE, which SUCCEEDED would accept.
  if (GetErrorInfo(0, info.Out()) != S_OK) return {};
  SetErrorInfo(0, info.get());  // taking it cleared the slot; put it back
  Bstr description, source;
  info->GetDescription(description.Out());
  info->GetSource(source.Out());
  return {ToUtf8(description.get()), ToUtf8(source.get())};
}

}  // namespace com
