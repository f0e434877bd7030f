/*
 * Makes a late-bound call on an IDispatch the way a script would: names are turned into DISPIDs,
 * the arguments are put in the order DISPPARAMS wants, and the outcome lands in a LateCall. Invoke
 * relies on DispIdOf for the ids and stops there if a name is unknown. A test then reads the
 * outcome as one string.
 */
#pragma once
// A late-bound call as a test writes it: member and parameter names, arguments first to last,
// the last `named.size()` of them passed by name ("=" names the value of a property put).
#include <string>
#include <vector>

#include "com/bstr_util.h"
#include "com/dispatch.h"
#include "render.h"

namespace testing_com {

// Owns the result and the exception strings and frees them at the end of its scope. Pass it by
// reference: a copy would free the same strings again.
struct LateCall {
  HRESULT hr = S_OK;
  VARIANT result{};
  EXCEPINFO exception{};
  UINT argument_error = 0xFFFF;
  std::string Outcome() const {
    if (hr == DISP_E_EXCEPTION) return "exception: " + com::ToUtf8(exception.bstrDescription);
    return SUCCEEDED(hr) ? Render(result) : Code(hr);
  }
  ~LateCall() {
    VariantClear(&result);
    SysFreeString(exception.bstrSource);
    SysFreeString(exception.bstrDescription);
    SysFreeString(exception.bstrHelpFile);
  }
};

inline HRESULT DispIdOf(IDispatch* object, const std::string& member, const std::vector<std::string>& params,
                        std::vector<DISPID>& ids) {
  std::vector<std::u16string> names{common::Utf8ToUtf16(member)};
  for (const std::string& p : params) names.push_back(common::Utf8ToUtf16(p));
  // Pointers are taken only once the list is complete, because a growing vector moves its strings
  // and would leave earlier pointers dangling.
  std::vector<LPOLESTR> pointers;
  for (auto& n : names) pointers.push_back(n.data());
  ids.assign(names.size(), 0);
  return object->GetIDsOfNames(GUID_NULL, pointers.data(), static_cast<UINT>(names.size()), LOCALE_USER_DEFAULT,
                               ids.data());
}

// The arguments stay the caller's: they are not cleared here.
inline void Invoke(IDispatch* object, const std::string& member, WORD flags, std::vector<VARIANT>& args,
                   const std::vector<std::string>& named, LateCall& call, bool with_exception = true) {
  std::vector<std::string> by_name;
  for (const std::string& n : named) {
    if (n != "=") by_name.push_back(n);
  }
  std::vector<DISPID> ids;
  call.hr = DispIdOf(object, member, by_name, ids);
  if (FAILED(call.hr)) return;
  std::vector<DISPID> named_ids;
  // ids[0] is the member itself, so parameter ids start at 1. "=" uses up no id, as it was never
  // looked up.
  std::size_t next = 1;
  for (const std::string& n : named) named_ids.push_back(n == "=" ? DISPID_PROPERTYPUT : ids[next++]);
  // There must be at least as many arguments as names, or this unsigned difference wraps.
  const std::size_t positional = args.size() - named.size();
  std::vector<VARIANT> rgvarg;
  // Named arguments come first, index for index with named_ids, then the positional ones from last
  // to first. Arguments a, b, c, d with two names become c, d, b, a.
  for (std::size_t i = positional; i < args.size(); ++i) rgvarg.push_back(args[i]);
  for (std::size_t i = positional; i-- > 0;) rgvarg.push_back(args[i]);
  DISPPARAMS params{rgvarg.data(), named_ids.data(), static_cast<UINT>(rgvarg.size()),
                    static_cast<UINT>(named_ids.size())};
  // Drops an earlier result without freeing it, so use a fresh LateCall for each call.
  VariantInit(&call.result);
  call.hr = object->Invoke(ids[0], GUID_NULL, LOCALE_USER_DEFAULT, flags, &params, &call.result,
                           with_exception ? &call.exception : nullptr, &call.argument_error);
}

}  // namespace testing_com
