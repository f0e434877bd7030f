/*
 * Presents a LibraryDescription as a COM type library, so that ITypeLib and ITypeInfo callers see
 * the same members the DispatchTable runs. Library creates its TypeInfo objects up front: one for
 * each enumeration, then the dispatch view and the class, plus an interface view and an IDispatch
 * base that are reached only by reference number. TypeInfo forwards its reference count to
 * Library, so a pointer to any of them keeps the whole set alive. The description is held by
 * reference and must outlive them all. Descriptors are heap blocks that the caller returns through
 * the matching Release method.
 */
#include "com/type_library.h"

#include <cstring>
#include <memory>
#include <new>

#include "com/bstr_util.h"
#include "com/module.h"
#include "com/single_interface_object.h"

namespace com {
namespace {

// Smaller reference numbers are plain library indexes; these two lie above them, and
// GetRefTypeInfo tests for them first.
constexpr HREFTYPE kInterfaceViewRef = 0x10000;  // the vtable view of the dual interface
constexpr HREFTYPE kIDispatchRef = 0x10001;      // the interfaces' base
// An enumeration value's member id is this base plus its position, so the third value has
// 0x40000002. Lookups subtract the base again.
constexpr MEMBERID kFirstEnumValueId = 0x40000000;
constexpr SHORT kDispatchSlots = 7;  // IUnknown and IDispatch come first in every vtable
// Counts the slot kept for the result, so a member can have at most 15 parameters of its own.
constexpr std::size_t kMaxParams = 16;

// Standard-layout blocks, so that the pointer handed out leads back to the whole block.
struct FuncBlock {
  // Must stay the first member: ReleaseFuncDesc casts the FUNCDESC pointer back to the block.
  FUNCDESC desc;
  ELEMDESC params[kMaxParams];
  // A by-reference type is a VT_PTR that points at a second TYPEDESC; these hold that second one,
  // so it is freed together with the block.
  TYPEDESC pointees[kMaxParams + 1];
};
struct VarBlock {
  // Must stay first, as ReleaseVarDesc casts this pointer back to the block.
  VARDESC desc;
  VARIANT value;
};

// A null out means the caller does not want this string and counts as success. Running out of
// memory becomes an HRESULT here, so that no exception crosses the COM boundary.
HRESULT Hand(const std::string& text, BSTR* out) {
  if (!out) return S_OK;
  try {
    *out = AllocateBstr(std::string_view(text));
    return S_OK;
  } catch (const std::bad_alloc&) {
    *out = nullptr;
    return E_OUTOFMEMORY;
  }
}

class Library;

// One class serves every kind of type; kind_ decides what each method answers. Dispatch and
// Interface are two views of the same dual interface and read the same member table.
class TypeInfo final : public ITypeInfo {
 public:
  enum class Kind { Enum, Dispatch, Interface, Class, BaseDispatch };

  TypeInfo(Library& library, Kind kind, std::size_t enum_index, UINT library_index)
      : library_(library), kind_(kind), enum_index_(enum_index), library_index_(library_index) {}

  HRESULT QueryInterface(REFIID riid, void** ppv) override {
    if (!ppv) return E_POINTER;
    if (riid == IID_IUnknown || riid == IID_ITypeInfo) {
      *ppv = static_cast<ITypeInfo*>(this);
      AddRef();
      return S_OK;
    }
    *ppv = nullptr;
    return E_NOINTERFACE;
  }
  ULONG AddRef() override;
  ULONG Release() override;

  HRESULT GetTypeAttr(TYPEATTR** out) override;
  HRESULT GetTypeComp(ITypeComp** out) override {
    if (out) *out = nullptr;
    return E_NOTIMPL;
  }
  HRESULT GetFuncDesc(UINT index, FUNCDESC** out) override;
  HRESULT GetVarDesc(UINT index, VARDESC** out) override;
  HRESULT GetNames(MEMBERID memid, BSTR* names, UINT max_names, UINT* count) override;
  HRESULT GetRefTypeOfImplType(UINT index, HREFTYPE* out) override;
  HRESULT GetImplTypeFlags(UINT index, INT* out) override;
  HRESULT GetIDsOfNames(LPOLESTR* names, UINT count, MEMBERID* ids) override;
  // The instance goes to the member's thunk as it stands, without a QueryInterface, so it must be
  // the very pointer the thunks expect.
  HRESULT Invoke(void* instance, MEMBERID memid, WORD flags, DISPPARAMS* params, VARIANT* result,
                 EXCEPINFO* exception, UINT* argument_error) override {
    if (!IsInterface()) return DISP_E_MEMBERNOTFOUND;
    if (!instance) return E_INVALIDARG;
    return Table().Invoke(instance, memid, flags, params, result, exception, argument_error);
  }
  HRESULT GetDocumentation(MEMBERID memid, BSTR* name, BSTR* doc, DWORD* help_context, BSTR* help_file) override;
  HRESULT GetDllEntry(MEMBERID, INVOKEKIND, BSTR*, BSTR*, WORD*) override { return E_NOTIMPL; }
  HRESULT GetRefTypeInfo(HREFTYPE ref, ITypeInfo** out) override;
  HRESULT AddressOfMember(MEMBERID, INVOKEKIND, void**) override { return E_NOTIMPL; }
  HRESULT CreateInstance(IUnknown*, REFIID, void** out) override {
    if (out) *out = nullptr;
    return E_NOTIMPL;
  }
  HRESULT GetMops(MEMBERID, BSTR* out) override {
    if (out) *out = nullptr;
    return E_NOTIMPL;
  }
  HRESULT GetContainingTypeLib(ITypeLib** out, UINT* index) override;
  void ReleaseTypeAttr(TYPEATTR* attr) override { delete attr; }
  // Frees the parameter and pointee arrays along with the descriptor, so pointers taken from it
  // end here too.
  void ReleaseFuncDesc(FUNCDESC* desc) override { delete reinterpret_cast<FuncBlock*>(desc); }
  void ReleaseVarDesc(VARDESC* desc) override {
    // Needed because the block is dereferenced below, which a plain delete of null would not do.
    if (!desc) return;
    VarBlock* block = reinterpret_cast<VarBlock*>(desc);
    VariantClear(&block->value);
    delete block;
  }

  const std::string& Name() const;
  const std::string& Doc() const;
  TYPEKIND TypeKind() const;
  const EnumDescription* Enumeration() const;
  // Leaves out BaseDispatch, although TypeKind reports that as an interface too: it has no member
  // table to read.
  bool IsInterface() const { return kind_ == Kind::Dispatch || kind_ == Kind::Interface; }
  const DispatchTable& Table() const;

 private:
  const LibraryDescription& Description() const;
  void FillElement(const ParamDescription& param, ELEMDESC& element, TYPEDESC& pointee) const;
  HREFTYPE EnumRef(const std::string& enum_name) const;

  // Not counted: the library owns this object, and a counted reference back would keep both alive
  // for ever.
  Library& library_;
  Kind kind_;
  // Meaningful only for Kind::Enum; the others pass 0.
  std::size_t enum_index_;
  UINT library_index_;
};

class Library final : public SingleInterfaceObject<Library, ITypeLib, IID_ITypeLib> {
 public:
  // The order fixes the library indexes: with two enumerations they get 0 and 1, the dispatch view
  // 2 and the class 3. EnumRef, ClassIndex and GetTypeInfoOfGuid rely on it.
  explicit Library(const LibraryDescription& description) : description_(description) {
    ModuleAddRef();
    UINT index = 0;
    for (std::size_t e = 0; e < description.enums.size(); ++e) {
      members_.push_back(std::make_unique<TypeInfo>(*this, TypeInfo::Kind::Enum, e, index++));
    }
    dispatch_index_ = index;
    members_.push_back(std::make_unique<TypeInfo>(*this, TypeInfo::Kind::Dispatch, 0, index++));
    members_.push_back(std::make_unique<TypeInfo>(*this, TypeInfo::Kind::Class, 0, index++));
    // Kept out of members_, so it is neither counted nor listed, but given the dispatch view's
    // index because both describe the same interface.
    interface_view_ = std::make_unique<TypeInfo>(*this, TypeInfo::Kind::Interface, 0, dispatch_index_);
    base_ = std::make_unique<TypeInfo>(*this, TypeInfo::Kind::BaseDispatch, 0, 0);
  }
  ~Library() { ModuleRelease(); }

  UINT GetTypeInfoCount() override { return static_cast<UINT>(members_.size()); }
  HRESULT GetTypeInfo(UINT index, ITypeInfo** out) override {
    if (!out) return E_INVALIDARG;
    *out = nullptr;
    if (index >= members_.size()) return TYPE_E_ELEMENTNOTFOUND;
    *out = Share(*members_[index]);
    return S_OK;
  }
  HRESULT GetTypeInfoType(UINT index, TYPEKIND* out) override {
    if (!out) return E_INVALIDARG;
    if (index >= members_.size()) return TYPE_E_ELEMENTNOTFOUND;
    *out = members_[index]->TypeKind();
    return S_OK;
  }
  // Finds only the interface and the class; enumerations carry no GUID here.
  HRESULT GetTypeInfoOfGuid(REFGUID guid, ITypeInfo** out) override {
    if (!out) return E_INVALIDARG;
    *out = nullptr;
    if (guid == description_.interface_type.iid) {
      *out = Share(*members_[dispatch_index_]);
    } else if (guid == description_.class_type.clsid) {
      *out = Share(*members_[dispatch_index_ + 1]);
    }
    return *out ? S_OK : TYPE_E_ELEMENTNOTFOUND;
  }
  HRESULT GetLibAttr(TLIBATTR** out) override {
    if (!out) return E_INVALIDARG;
    *out = new (std::nothrow) TLIBATTR{description_.libid, description_.lcid, SYS_WIN64, description_.major_version,
                                        description_.minor_version, 0};
    return *out ? S_OK : E_OUTOFMEMORY;
  }
  HRESULT GetTypeComp(ITypeComp** out) override {
    if (out) *out = nullptr;
    return E_NOTIMPL;
  }
  HRESULT GetDocumentation(INT index, BSTR* name, BSTR* doc, DWORD* help_context, BSTR* help_file) override {
    if (help_context) *help_context = 0;
    if (help_file) *help_file = nullptr;
    // Index -1 asks about the library itself.
    if (index == -1) {
      const HRESULT hr = Hand(description_.name, name);
      return FAILED(hr) ? hr : Hand(description_.doc, doc);
    }
    if (index < 0 || static_cast<std::size_t>(index) >= members_.size()) return TYPE_E_ELEMENTNOTFOUND;
    return members_[index]->GetDocumentation(MEMBERID_NIL, name, doc, nullptr, nullptr);
  }
  HRESULT IsName(LPOLESTR name, ULONG, BOOL* found) override {
    if (!name || !found) return E_INVALIDARG;
    // Room for one match is enough to answer yes or no. FindName adds a reference to what it
    // returns, hence the Release below.
    USHORT count = 1;
    MEMBERID id;
    ITypeInfo* info = nullptr;
    const HRESULT hr = FindName(name, 0, &info, &id, &count);
    if (info) info->Release();
    *found = SUCCEEDED(hr) && count > 0;
    return S_OK;
  }
  // On entry count is the room in both arrays, on return the number of matches stored; further
  // matches are dropped. Each returned ITypeInfo carries a reference that the caller must release.
  // The hash argument is ignored.
  HRESULT FindName(LPOLESTR name, ULONG, ITypeInfo** infos, MEMBERID* ids, USHORT* count) override {
    if (!name || !infos || !ids || !count) return E_INVALIDARG;
    USHORT found = 0;
    const auto add = [&](TypeInfo& info, MEMBERID id) {
      if (found >= *count) return;
      infos[found] = Share(info);
      ids[found] = id;
      ++found;
    };
    for (auto& info : members_) {
      if (NameEquals(info->Name(), name)) add(*info, MEMBERID_NIL);
      if (const EnumDescription* e = info->Enumeration()) {
        for (std::size_t v = 0; v < e->values.size(); ++v) {
          if (NameEquals(e->values[v].first, name)) add(*info, kFirstEnumValueId + static_cast<MEMBERID>(v));
        }
      }
      if (info->IsInterface()) {
        DISPID last = DISPID_UNKNOWN;
        for (const MemberDescription& m : info->Table().members()) {
          // A get and a put of one property share an id, so a put listed directly after its get is
          // not reported a second time.
          if (m.dispid != last && NameEquals(m.name, name)) add(*info, m.dispid);
          last = m.dispid;
        }
      }
    }
    *count = found;
    return S_OK;
  }
  void ReleaseTLibAttr(TLIBATTR* attr) override { delete attr; }

  // Adds the reference that the receiving caller will release.
  ITypeInfo* Share(TypeInfo& info) {
    info.AddRef();
    return &info;
  }
  const LibraryDescription& description() const { return description_; }
  // Throws on a bad index, so callers compare with MemberCount first.
  TypeInfo& Member(UINT index) { return *members_.at(index); }
  UINT MemberCount() const { return static_cast<UINT>(members_.size()); }
  TypeInfo& InterfaceView() { return *interface_view_; }
  TypeInfo& Base() { return *base_; }
  TypeInfo& DispatchView() { return *members_[dispatch_index_]; }
  UINT ClassIndex() const { return dispatch_index_ + 1; }
  UINT DispatchIndex() const { return dispatch_index_; }

 private:
  const LibraryDescription& description_;
  std::vector<std::unique_ptr<TypeInfo>> members_;
  std::unique_ptr<TypeInfo> interface_view_;
  std::unique_ptr<TypeInfo> base_;
  UINT dispatch_index_ = 0;
};

// A type description lives as long as its library: its references are the library's.
ULONG TypeInfo::AddRef() { return library_.AddRef(); }
ULONG TypeInfo::Release() { return library_.Release(); }

const LibraryDescription& TypeInfo::Description() const { return library_.description(); }
const DispatchTable& TypeInfo::Table() const { return *Description().interface_type.members; }

// Null for every other kind, which lets callers use the result as the test for an enumeration.
const EnumDescription* TypeInfo::Enumeration() const {
  return kind_ == Kind::Enum ? &Description().enums[enum_index_] : nullptr;
}

// Returns a reference, so the fixed name has to be a static and not a temporary.
const std::string& TypeInfo::Name() const {
  static const std::string kIDispatch = "IDispatch";
  switch (kind_) {
    case Kind::Enum: return Enumeration()->name;
    case Kind::Dispatch:
    case Kind::Interface: return Description().interface_type.name;
    case Kind::Class: return Description().class_type.name;
    case Kind::BaseDispatch: break;
  }
  return kIDispatch;
}

const std::string& TypeInfo::Doc() const {
  static const std::string kNone;
  switch (kind_) {
    case Kind::Dispatch:
    case Kind::Interface: return Description().interface_type.doc;
    case Kind::Class: return Description().class_type.doc;
    default: return kNone;
  }
}

// The default covers both the interface view and the IDispatch base.
TYPEKIND TypeInfo::TypeKind() const {
  switch (kind_) {
    case Kind::Enum: return TKIND_ENUM;
    case Kind::Dispatch: return TKIND_DISPATCH;
    case Kind::Class: return TKIND_COCLASS;
    default: return TKIND_INTERFACE;
  }
}

HRESULT TypeInfo::GetTypeAttr(TYPEATTR** out) {
  if (!out) return E_INVALIDARG;
  auto* attr = new (std::nothrow) TYPEATTR{};
  if (!attr) return E_OUTOFMEMORY;
  const LibraryDescription& d = Description();
  // A property's get and put count as two functions, as each has its own table entry.
  const WORD functions = IsInterface() ? static_cast<WORD>(Table().members().size()) : 0;
  attr->lcid = d.lcid;
  attr->memidConstructor = MEMBERID_NIL;
  attr->memidDestructor = MEMBERID_NIL;
  attr->typekind = TypeKind();
  attr->wMajorVerNum = d.major_version;
  attr->wMinorVerNum = d.minor_version;
  // These defaults describe a pointer-sized object with only the IDispatch vtable, 7 slots or 56
  // bytes with 8-byte pointers. The cases below replace what differs for their kind.
  attr->cbSizeInstance = sizeof(void*);
  attr->cbAlignment = alignof(void*);
  attr->cbSizeVft = kDispatchSlots * sizeof(void*);
  attr->tdescAlias.vt = VT_EMPTY;
  switch (kind_) {
    case Kind::Enum:
      attr->cVars = static_cast<WORD>(Enumeration()->values.size());
      attr->cbSizeInstance = sizeof(LONG);
      attr->cbAlignment = alignof(LONG);
      attr->cbSizeVft = 0;
      break;
    case Kind::Dispatch:
      attr->guid = d.interface_type.iid;
      attr->wTypeFlags = d.interface_type.flags;
      attr->cFuncs = functions;
      attr->cImplTypes = 1;
      break;
    case Kind::Interface:
      attr->guid = d.interface_type.iid;
      attr->wTypeFlags = d.interface_type.flags & ~TYPEFLAG_FDISPATCHABLE;
      attr->cFuncs = functions;
      attr->cImplTypes = 1;
      // The members' own slots follow the inherited ones: five members give (7 + 5) * 8 = 96
      // bytes.
      attr->cbSizeVft = static_cast<WORD>((kDispatchSlots + functions) * sizeof(void*));
      break;
    case Kind::Class:
      attr->guid = d.class_type.clsid;
      attr->wTypeFlags = d.class_type.flags;
      attr->cImplTypes = 1;
      attr->cbSizeVft = 0;
      break;
    case Kind::BaseDispatch:
      attr->guid = IID_IDispatch;
      break;
  }
  *out = attr;
  return S_OK;
}

// An enumeration's position in the description is also its library index, because Library adds the
// enumerations first. GetRefTypeInfo can therefore resolve the number returned here; -1 means the
// name is unknown.
HREFTYPE TypeInfo::EnumRef(const std::string& enum_name) const {
  const auto& enums = Description().enums;
  for (std::size_t e = 0; e < enums.size(); ++e) {
    if (enums[e].name == enum_name) return static_cast<HREFTYPE>(e);
  }
  return static_cast<HREFTYPE>(-1);
}

void TypeInfo::FillElement(const ParamDescription& param, ELEMDESC& element, TYPEDESC& pointee) const {
  std::memset(&element, 0, sizeof element);
  // The real type goes into the element itself or, for a by-reference parameter, one level down. A
  // by-reference VT_I4 thus becomes VT_PTR pointing to VT_I4, with both the in and out flags.
  TYPEDESC& target = param.by_ref ? pointee : element.tdesc;
  // An enumeration name that the library does not describe falls back to the parameter's plain
  // type.
  if (!param.enum_name.empty() && EnumRef(param.enum_name) != static_cast<HREFTYPE>(-1)) {
    target.vt = VT_USERDEFINED;
    target.hreftype = EnumRef(param.enum_name);
  } else {
    target.vt = param.vt;
  }
  if (param.by_ref) {
    element.tdesc.vt = VT_PTR;
    element.tdesc.lptdesc = &pointee;
  }
  element.paramdesc.wParamFlags = PARAMFLAG_FIN;
  if (param.by_ref) element.paramdesc.wParamFlags |= PARAMFLAG_FOUT;
  if (param.optional) element.paramdesc.wParamFlags |= PARAMFLAG_FOPT;
}

// Describes one table entry in either of two shapes. The interface view shows the real vtable
// signature, an HRESULT with the result as a trailing out pointer; the dispatch view shows the
// result as the function's own type. A method with one parameter and a BSTR result so has two
// parameters in the first and one in the second.
HRESULT TypeInfo::GetFuncDesc(UINT index, FUNCDESC** out) {
  if (!out) return E_INVALIDARG;
  *out = nullptr;
  if (!IsInterface() || index >= Table().members().size()) return TYPE_E_ELEMENTNOTFOUND;
  const MemberDescription& m = Table().members()[index];
  const bool vtable_view = kind_ == Kind::Interface;
  const bool result_as_param = vtable_view && m.result != VT_EMPTY;
  // Keeps one slot free for the result, whichever view is asked for.
  if (m.params.size() + 1 > kMaxParams) return E_FAIL;
  // Value-initialised, so fields and flags not set below read as zero.
  auto* block = new (std::nothrow) FuncBlock{};
  if (!block) return E_OUTOFMEMORY;
  FUNCDESC& f = block->desc;
  f.memid = m.dispid;
  f.lprgelemdescParam = block->params;
  f.funckind = vtable_view ? FUNC_PUREVIRTUAL : FUNC_DISPATCH;
  f.invkind = m.kind == MemberKind::Method        ? INVOKE_FUNC
              : m.kind == MemberKind::PropertyGet ? INVOKE_PROPERTYGET
                                                  : INVOKE_PROPERTYPUT;
  f.callconv = CC_STDCALL;
  // The third entry, index 2, lies at (7 + 2) * 8 = 72 with 8-byte pointers. This holds only while
  // the table lists its members in vtable order.
  f.oVft = static_cast<SHORT>((kDispatchSlots + index) * sizeof(void*));
  for (std::size_t p = 0; p < m.params.size(); ++p) FillElement(m.params[p], block->params[p], block->pointees[p]);
  f.cParams = static_cast<SHORT>(m.params.size());
  if (result_as_param) {
    ELEMDESC& r = block->params[m.params.size()];
    r.tdesc.vt = VT_PTR;
    r.tdesc.lptdesc = &block->pointees[m.params.size()];
    // The pointee is inside the same block, so the link stays valid until ReleaseFuncDesc.
    r.tdesc.lptdesc->vt = m.result;
    r.paramdesc.wParamFlags = PARAMFLAG_FOUT | PARAMFLAG_FRETVAL;
    ++f.cParams;
  }
  if (vtable_view) {
    f.elemdescFunc.tdesc.vt = VT_HRESULT;
  } else {
    f.elemdescFunc.tdesc.vt = m.result == VT_EMPTY ? static_cast<VARTYPE>(VT_VOID) : m.result;
  }
  *out = &block->desc;
  return S_OK;
}

HRESULT TypeInfo::GetVarDesc(UINT index, VARDESC** out) {
  if (!out) return E_INVALIDARG;
  *out = nullptr;
  const EnumDescription* e = Enumeration();
  // Types other than enumerations have no variables, so any index fails for them.
  if (!e || index >= e->values.size()) return TYPE_E_ELEMENTNOTFOUND;
  auto* block = new (std::nothrow) VarBlock{};
  if (!block) return E_OUTOFMEMORY;
  block->value.vt = VT_I4;
  block->value.lVal = e->values[index].second;
  block->desc.memid = kFirstEnumValueId + static_cast<MEMBERID>(index);
  // Points into the same block; ReleaseVarDesc clears and frees both at once.
  block->desc.lpvarValue = &block->value;
  block->desc.elemdescVar.tdesc.vt = VT_I4;
  block->desc.varkind = VAR_CONST;
  *out = &block->desc;
  return S_OK;
}

// Gives the member's name first and then its parameters' names, cut off at max_names. If a string
// cannot be allocated, count tells how many earlier ones were already handed over.
HRESULT TypeInfo::GetNames(MEMBERID memid, BSTR* names, UINT max_names, UINT* count) {
  if (!names || !count) return E_INVALIDARG;
  *count = 0;
  std::vector<std::string> found;
  if (const EnumDescription* e = Enumeration()) {
    // An id below the base turns negative and is refused by the range check.
    const MEMBERID v = memid - kFirstEnumValueId;
    if (v >= 0 && static_cast<std::size_t>(v) < e->values.size()) found.push_back(e->values[v].first);
  } else if (IsInterface()) {
    for (const MemberDescription& m : Table().members()) {
      if (m.dispid != memid) continue;
      found.push_back(m.name);
      for (const ParamDescription& p : m.params) found.push_back(p.name);
      // For a property, only the first entry with this id supplies names.
      break;
    }
  }
  if (found.empty()) return TYPE_E_ELEMENTNOTFOUND;
  for (const std::string& name : found) {
    if (*count >= max_names) break;
    const HRESULT hr = Hand(name, &names[*count]);
    if (FAILED(hr)) return hr;
    ++*count;
  }
  return S_OK;
}

HRESULT TypeInfo::GetRefTypeOfImplType(UINT index, HREFTYPE* out) {
  if (!out) return E_INVALIDARG;
  // Index -1 is Automation's way to ask a dual dispatch interface for its vtable view.
  if (kind_ == Kind::Dispatch && index == static_cast<UINT>(-1) &&
      (Description().interface_type.flags & TYPEFLAG_FDUAL)) {
    *out = kInterfaceViewRef;
    return S_OK;
  }
  if (index != 0) return TYPE_E_ELEMENTNOTFOUND;
  if (IsInterface()) {
    *out = kIDispatchRef;
    return S_OK;
  }
  // A plain library index, which GetRefTypeInfo turns back into the dispatch view.
  if (kind_ == Kind::Class) {
    *out = library_.DispatchIndex();
    return S_OK;
  }
  return TYPE_E_ELEMENTNOTFOUND;
}

HRESULT TypeInfo::GetImplTypeFlags(UINT index, INT* out) {
  if (!out) return E_INVALIDARG;
  if (index != 0 || !(IsInterface() || kind_ == Kind::Class)) return TYPE_E_ELEMENTNOTFOUND;
  *out = kind_ == Kind::Class ? IMPLTYPEFLAG_FDEFAULT : 0;
  return S_OK;
}

HRESULT TypeInfo::GetIDsOfNames(LPOLESTR* names, UINT count, MEMBERID* ids) {
  if (IsInterface()) return Table().GetIDsOfNames(names, count, ids);
  if (!names || !ids || count == 0) return E_INVALIDARG;
  for (UINT i = 0; i < count; ++i) ids[i] = MEMBERID_NIL;
  // Enumeration values have no parameters, so only a request for a single name can succeed.
  if (const EnumDescription* e = Enumeration(); e && count == 1) {
    for (std::size_t v = 0; v < e->values.size(); ++v) {
      if (NameEquals(e->values[v].first, names[0])) {
        ids[0] = kFirstEnumValueId + static_cast<MEMBERID>(v);
        return S_OK;
      }
    }
  }
  return DISP_E_UNKNOWNNAME;
}

HRESULT TypeInfo::GetDocumentation(MEMBERID memid, BSTR* name, BSTR* doc, DWORD* help_context, BSTR* help_file) {
  if (help_context) *help_context = 0;
  if (help_file) *help_file = nullptr;
  std::string member_name;
  std::string member_doc;
  // MEMBERID_NIL asks about the type itself. Library's GetDocumentation uses this for its indexed
  // types.
  if (memid == MEMBERID_NIL) {
    member_name = Name();
    member_doc = Doc();
  } else if (const EnumDescription* e = Enumeration()) {
    const MEMBERID v = memid - kFirstEnumValueId;
    if (v < 0 || static_cast<std::size_t>(v) >= e->values.size()) return TYPE_E_ELEMENTNOTFOUND;
    // The values have no text of their own, so their doc string comes back empty.
    member_name = e->values[v].first;
  } else if (IsInterface()) {
    const MemberDescription* found = nullptr;
    for (const MemberDescription& m : Table().members()) {
      if (m.dispid == memid) {
        found = &m;
        break;
      }
    }
    if (!found) return TYPE_E_ELEMENTNOTFOUND;
    member_name = found->name;
    member_doc = found->doc;
  } else {
    return TYPE_E_ELEMENTNOTFOUND;
  }
  const HRESULT hr = Hand(member_name, name);
  return FAILED(hr) ? hr : Hand(member_doc, doc);
}

HRESULT TypeInfo::GetRefTypeInfo(HREFTYPE ref, ITypeInfo** out) {
  if (!out) return E_INVALIDARG;
  *out = nullptr;
  if (ref == kInterfaceViewRef) {
    *out = library_.Share(library_.InterfaceView());
  } else if (ref == kIDispatchRef) {
    *out = library_.Share(library_.Base());
  } else if (ref < library_.MemberCount()) {
    *out = library_.Share(library_.Member(ref));
  }
  return *out ? S_OK : TYPE_E_ELEMENTNOTFOUND;
}

// Either out pointer may be null when the caller needs only the other. The returned library
// carries a reference for the caller.
HRESULT TypeInfo::GetContainingTypeLib(ITypeLib** out, UINT* index) {
  if (kind_ == Kind::BaseDispatch) {
    if (out) *out = nullptr;
    return E_NOTIMPL;  // the base interface belongs to the system's own library
  }
  if (out) {
    library_.AddRef();
    *out = &library_;
  }
  if (index) *index = library_index_;
  return S_OK;
}

}  // namespace

ComPtr<ITypeLib> CreateTypeLibrary(const LibraryDescription& description) {
  return ComPtr<ITypeLib>::Attach(new Library(description));
}

// Builds a fresh library on each call. The local pointer lets go of it on return, but the type
// info's reference counts as one on the library, which keeps it alive.
ComPtr<ITypeInfo> InterfaceTypeInfo(const LibraryDescription& description) {
  ComPtr<ITypeLib> library = CreateTypeLibrary(description);
  ComPtr<ITypeInfo> info;
  library->GetTypeInfoOfGuid(description.interface_type.iid, info.Out());
  return info;
}

}  // namespace com
