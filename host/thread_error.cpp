/*
 * Reads the thread's error object once: GetErrorInfo clears it, so a second call finds nothing
 * unless another error was set.
 */
#include "thread_error.h"

#include "com/bstr_util.h"
#include "com/errorinfo.h"
#include "com/ptr.h"

namespace host {

std::string TakeErrorDescription() {
  com::ComPtr<IErrorInfo> info;
  if (GetErrorInfo(0, info.Out()) != S_OK || !info) return {};
  com::Bstr text;
  if (FAILED(info->GetDescription(text.Out()))) return {};
  return com::ToUtf8(text.get());
}

}  // namespace host
