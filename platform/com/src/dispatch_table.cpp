/*
 * Turns member descriptions into late-bound dispatch: names resolve to ids, and a call by id finds
 * its member, converts the arguments and runs the member's thunk. Describe validates a
 * description, the table's constructor then assigns the ids, and lookups and calls only read the
 * finished table. Invoke keeps converted arguments in a Frame until the thunk has returned,
 * because the thunk works through pointers into that Frame or into the caller's own variables.
 * When a thunk fails, the text in the thread's error object is copied into EXCEPINFO.
 */
#include "com/dispatch_table.h"

#include <cstring>

#include "com/bstr_util.h"
#include "com/error.h"
#include "com/ptr.h"

namespace com {
namespace detail {

MemberDescription Describe(std::string name, MemberKind kind, std::vector<ParamDescription> signature,
                           MemberThunk thunk, std::initializer_list<Param> names) {
  MemberDescription m;
  m.name = std::move(name);
  m.kind = kind;
  m.thunk = thunk;
  // One signature entry more than there are names means the last entry is the result: three
  // entries with two names give two parameters and a result of type last.vt. Any other difference
  // is a mistake in the description and throws.
  if (signature.size() == names.size() + 1) {
    const ParamDescription& last = signature.back();
    if (!last.by_ref || last.vt == VT_VARIANT) {
      throw std::logic_error(m.name + ": the result must be a BSTR*, LONG* or SHORT*");
    }
    m.result = last.vt;
    signature.pop_back();
  } else if (signature.size() != names.size()) {
    throw std::logic_error(m.name + ": the description names " + std::to_string(names.size()) +
                           " parameters of " + std::to_string(signature.size()));
  }
  if (kind == MemberKind::PropertyGet && (m.result == VT_EMPTY || !signature.empty())) {
    throw std::logic_error(m.name + ": a property get takes only its result");
  }
  if (kind == MemberKind::PropertyPut && (m.result != VT_EMPTY || signature.size() != 1 || signature[0].by_ref)) {
    throw std::logic_error(m.name + ": a property put takes one value");
  }
  std::size_t i = 0;
  for (const Param& p : names) {
    ParamDescription& d = signature[i++];
    d.name = p.name();
    d.optional = p.optional();
    d.enum_name = p.enum_name();
    if (!d.enum_name.empty() && (d.vt != VT_I4 || d.by_ref)) {
      throw std::logic_error(m.name + ": only a 32-bit value can be of an enumeration");
    }
  }
  m.params = std::move(signature);
  return m;
}

}  // namespace detail

// Folds case for A to Z only. Both strings must end together, so a mere prefix is not a match, and
// a null name matches nothing.
bool NameEquals(std::string_view a, const OLECHAR* b) {
  if (!b) return false;
  const auto fold = [](unsigned c) { return (c >= 'A' && c <= 'Z') ? c - 'A' + 'a' : c; };
  std::size_t i = 0;
  for (; i < a.size() && b[i]; ++i) {
    if (fold(static_cast<unsigned char>(a[i])) != fold(b[i])) return false;
  }
  return i == a.size() && !b[i];
}

namespace {

// VT_ERROR with DISP_E_PARAMNOTFOUND is Automation's convention for an argument that was left out.
VARIANT MissingArgument() {
  VARIANT v;
  VariantInit(&v);
  v.vt = VT_ERROR;
  v.scode = DISP_E_PARAMNOTFOUND;
  return v;
}

// Owns the converted arguments of one call.
struct Frame {
  std::vector<CallArgument> arguments;
  ~Frame() {
    for (CallArgument& a : arguments) VariantClear(&a.value);
  }
};

// Prepares one parameter from what the caller passed (null: not passed).
HRESULT Prepare(const ParamDescription& param, VARIANT* passed, CallArgument& out) {
  // Initialised before any return, because Frame clears this value even when the conversion fails.
  VariantInit(&out.value);
  out.ref = nullptr;
  VARIANT missing = MissingArgument();
  VARIANT* source = passed ? passed : &missing;
  if (param.vt == VT_VARIANT) {
    if (source->vt == (VT_BYREF | VT_VARIANT) && source->pvarVal) {
      out.ref = source->pvarVal;  // the caller's own VARIANT: changes reach the caller
      return S_OK;
    }
    const HRESULT hr = VariantCopy(&out.value, source);
    out.ref = &out.value;
    return hr;
  }
  // Only an exact type match hands the member the caller's own storage. Any other argument falls
  // through to a converted copy in the Frame, and what the member writes there does not reach the
  // caller.
  if (param.by_ref) {
    if (source->vt == (VT_BYREF | param.vt) && source->byref) {
      out.ref = source->byref;
      return S_OK;
    }
    if (source->vt == (VT_BYREF | VT_VARIANT) && source->pvarVal && source->pvarVal->vt == param.vt) {
      // The VARIANT's value members share one union, so the address of llVal serves for whichever
      // type param.vt names.
      out.ref = &source->pvarVal->llVal;
      return S_OK;
    }
  }
  const HRESULT hr = VariantChangeType(&out.value, source, 0, param.vt);
  if (FAILED(hr)) return hr == DISP_E_OVERFLOW ? hr : DISP_E_TYPEMISMATCH;
  out.ref = &out.value.llVal;
  return S_OK;
}

void FillException(EXCEPINFO* exception, HRESULT hr) {
  const ErrorText error = PeekErrorObject();
  std::memset(exception, 0, sizeof *exception);
  exception->scode = hr;
  // Runs while a failure is already being reported, so running out of memory costs only the text
  // and leaves a null string.
  const auto allocate = [](const std::string& utf8) -> BSTR {
    if (utf8.empty()) return nullptr;
    try {
      return AllocateBstr(utf8);
    } catch (...) {
      return nullptr;
    }
  };
  exception->bstrSource = allocate(error.source);
  exception->bstrDescription = allocate(error.description);
}

}  // namespace

// Numbers members from 1, in order; 0 marks a member without an id yet. A property's get and put
// share one id: get Name, put Name, method Save become 1, 1, 2.
DispatchTable::DispatchTable(std::vector<MemberDescription> members) : members_(std::move(members)) {
  DISPID next = 0;
  for (std::size_t i = 0; i < members_.size(); ++i) {
    MemberDescription& m = members_[i];
    m.dispid = 0;
    for (std::size_t j = 0; j < i; ++j) {
      if (members_[j].name != m.name) continue;
      if (members_[j].kind == m.kind) throw std::logic_error(m.name + " is described twice");
      if (m.kind == MemberKind::Method || members_[j].kind == MemberKind::Method) {
        throw std::logic_error(m.name + ": a method cannot share its name");
      }
      m.dispid = members_[j].dispid;
      break;
    }
    if (!m.dispid) m.dispid = ++next;
  }
}

// A put flag decides alone. Callers may set the method and get flags together when the syntax does
// not tell them apart, so a method is tried first and then a get.
const MemberDescription* DispatchTable::Find(DISPID id, WORD flags) const {
  const auto wanted = [&](MemberKind kind) -> const MemberDescription* {
    for (const MemberDescription& m : members_) {
      if (m.dispid == id && m.kind == kind) return &m;
    }
    return nullptr;
  };
  if (flags & (DISPATCH_PROPERTYPUT | DISPATCH_PROPERTYPUTREF)) return wanted(MemberKind::PropertyPut);
  if (flags & DISPATCH_METHOD) {
    if (const MemberDescription* m = wanted(MemberKind::Method)) return m;
  }
  if (flags & DISPATCH_PROPERTYGET) return wanted(MemberKind::PropertyGet);
  return nullptr;
}

HRESULT DispatchTable::GetIDsOfNames(LPOLESTR* names, UINT count, DISPID* ids) const {
  if (!names || !ids || count == 0) return E_INVALIDARG;
  for (UINT i = 0; i < count; ++i) ids[i] = DISPID_UNKNOWN;
  if (!names[0]) return DISP_E_UNKNOWNNAME;
  const MemberDescription* member = nullptr;
  for (const MemberDescription& m : members_) {
    if (!NameEquals(m.name, names[0])) continue;
    // For a property, the put names the parameter.
    if (!member || m.kind == MemberKind::PropertyPut) member = &m;
  }
  if (!member) return DISP_E_UNKNOWNNAME;
  ids[0] = member->dispid;
  HRESULT hr = S_OK;
  for (UINT i = 1; i < count; ++i) {
    // A parameter's id is its index. For a member with parameters path and mode, asking for the
    // member and "mode" gives its dispid and 1. The loop goes on after an unknown name, so the
    // remaining ids are still filled in.
    for (std::size_t p = 0; p < member->params.size() && names[i]; ++p) {
      if (NameEquals(member->params[p].name, names[i])) ids[i] = static_cast<DISPID>(p);
    }
    if (ids[i] == DISPID_UNKNOWN) hr = DISP_E_UNKNOWNNAME;
  }
  return hr;
}

HRESULT DispatchTable::Invoke(void* object, DISPID id, WORD flags, DISPPARAMS* params, VARIANT* result,
                              EXCEPINFO* exception, UINT* argument_error) const {
  if (!params) return E_INVALIDARG;
  const MemberDescription* member = Find(id, flags);
  if (!member) return DISP_E_MEMBERNOTFOUND;
  const std::size_t count = member->params.size();
  const UINT named = params->cNamedArgs;
  if (named > params->cArgs || (named && !params->rgdispidNamedArgs) || (params->cArgs && !params->rgvarg)) {
    return E_INVALIDARG;
  }
  const UINT positional = params->cArgs - named;
  if (positional > count) return DISP_E_BADPARAMCOUNT;

  // Where each parameter's argument lies in rgvarg (the arguments stand there last to first).
  std::vector<int> position(count, -1);
  // With three arguments of which one is named, rgvarg[0] holds the named one, parameter 0 is at
  // rgvarg[2] and parameter 1 at rgvarg[1].
  for (UINT i = 0; i < positional; ++i) position[i] = static_cast<int>(params->cArgs - 1 - i);
  for (UINT j = 0; j < named; ++j) {
    DISPID target = params->rgdispidNamedArgs[j];
    // The value of a property put arrives as a named argument with this special id; a put has
    // exactly one parameter, at index 0.
    if (target == DISPID_PROPERTYPUT && member->kind == MemberKind::PropertyPut) target = 0;
    // The last test rejects a parameter given twice, by position and by name or by two names.
    if (target < 0 || static_cast<std::size_t>(target) >= count || position[target] >= 0) {
      if (argument_error) *argument_error = j;
      return DISP_E_PARAMNOTFOUND;
    }
    position[target] = static_cast<int>(j);
  }
  for (std::size_t p = 0; p < count; ++p) {
    if (position[p] < 0 && !member->params[p].optional) {
      return named && member->kind != MemberKind::PropertyPut ? DISP_E_PARAMNOTOPTIONAL : DISP_E_BADPARAMCOUNT;
    }
  }

  Frame frame;
  // The extra slot at the end receives the result.
  frame.arguments.resize(count + 1);
  for (std::size_t p = 0; p < count; ++p) {
    VARIANT* passed = position[p] >= 0 ? &params->rgvarg[position[p]] : nullptr;
    const HRESULT hr = Prepare(member->params[p], passed, frame.arguments[p]);
    if (FAILED(hr)) {
      if (argument_error) *argument_error = static_cast<UINT>(position[p]);
      return hr;
    }
  }
  CallArgument& returned = frame.arguments[count];
  VariantInit(&returned.value);
  // VariantInit sets only the type, so the value is zeroed as well: a thunk that fails before
  // writing its result then leaves a null BSTR or a zero.
  returned.value.llVal = 0;
  returned.ref = &returned.value.llVal;

  const HRESULT hr = member->thunk(object, frame.arguments.data());
  // Set before the failure check, so that Frame also frees a string returned by a failing member.
  if (member->result != VT_EMPTY) returned.value.vt = member->result;  // owns what the member returned
  if (FAILED(hr)) {
    if (!exception) return hr;
    FillException(exception, hr);
    return DISP_E_EXCEPTION;
  }
  // An out parameter: whatever the caller left there is not ours to free.
  if (result) {
    VariantInit(result);
    if (member->result != VT_EMPTY) {
      *result = returned.value;
      // Ownership moved with the bitwise copy above; without this reset Frame would free the
      // caller's string.
      VariantInit(&returned.value);
    }
  }
  return hr;
}

}  // namespace com
