/*
 * Wraps a list of UTF-8 IDs as a late-bound automation object. A caller turns "Item" or "Count"
 * into a number through GetIDsOfNames and hands that number to Invoke. Invoke reads the UTF-16
 * list, which the constructor fills once and nothing changes afterwards.
 */
#include "id_collection.h"

#include <cctype>

#include "com/bstr.h"
#include "com/single_interface_object.h"
#include "common/utf.h"

namespace host {
namespace {

constexpr DISPID kDispidItem = DISPID_VALUE;
constexpr DISPID kDispidCount = 1;

// Letter case is ignored, so "COUNT" matches "Count". The loop stops at the end of the shorter
// text, and the last test requires both to end together, so "Items" doesn't match "Item".
// Characters above 127 are refused before tolower, whose argument must fit an unsigned char.
bool SameName(const char16_t* name, std::u16string_view expected) {
  std::size_t i = 0;
  for (; name[i] != 0 && i < expected.size(); ++i)
    if (name[i] > 127 || std::tolower(static_cast<int>(name[i])) != std::tolower(static_cast<int>(expected[i])))
      return false;
  return name[i] == 0 && i == expected.size();
}

class IdCollection final : public com::SingleInterfaceObject<IdCollection, IDispatch, IID_IDispatch> {
 public:
  explicit IdCollection(const std::vector<std::string>& ids) {
    for (const auto& id : ids) items_.push_back(common::Utf8ToUtf16(id));
  }

  HRESULT GetTypeInfoCount(UINT* count) override {
    if (count == nullptr) return E_POINTER;
    *count = 0;
    return S_OK;
  }
  HRESULT GetTypeInfo(UINT, LCID, ITypeInfo** info) override {
    if (info) *info = nullptr;
    return TYPE_E_ELEMENTNOTFOUND;
  }
  HRESULT GetIDsOfNames(REFIID, LPOLESTR* names, UINT count, LCID, DISPID* ids) override {
    if (names == nullptr || ids == nullptr || count == 0) return E_POINTER;
    HRESULT result = S_OK;
    for (UINT i = 0; i < count; ++i) ids[i] = DISPID_UNKNOWN;
    if (SameName(names[0], u"Item")) ids[0] = kDispidItem;
    else if (SameName(names[0], u"Count")) ids[0] = kDispidCount;
    else result = DISP_E_UNKNOWNNAME;
    // Names after the first are parameter names, and no member here has named parameters, so
    // asking for more than one name fails even when the first is known.
    return count > 1 ? DISP_E_UNKNOWNNAME : result;
  }

  HRESULT Invoke(DISPID member, REFIID, LCID, WORD flags, DISPPARAMS* params, VARIANT* result, EXCEPINFO*,
                 UINT* arg_error) override {
    if (!(flags & (DISPATCH_METHOD | DISPATCH_PROPERTYGET))) return DISP_E_MEMBERNOTFOUND;
    const UINT args = params ? params->cArgs : 0;
    if (params && params->cNamedArgs > 0) return DISP_E_NONAMEDARGS;
    if (member == kDispidCount) {
      if (args != 0) return DISP_E_BADPARAMCOUNT;
      if (result) {
        VariantInit(result);
        result->vt = VT_I4;
        result->lVal = static_cast<LONG>(items_.size());
      }
      return S_OK;
    }
    if (member != kDispidItem) return DISP_E_MEMBERNOTFOUND;
    if (args != 1) return DISP_E_BADPARAMCOUNT;
    VARIANT position;
    VariantInit(&position);
    // The position is converted, not just read, so a short integer or the text "2" works as well
    // as a long.
    if (FAILED(VariantChangeType(&position, &params->rgvarg[0], 0, VT_I4))) {
      if (arg_error) *arg_error = 0;
      return DISP_E_TYPEMISMATCH;
    }
    // Positions count from 1: with three IDs, 1 reads items_[0] and 3 reads items_[2], while 0 and
    // 4 give DISP_E_BADINDEX.
    if (position.lVal < 1 || static_cast<std::size_t>(position.lVal) > items_.size()) return DISP_E_BADINDEX;
    if (result) {
      const std::u16string& item = items_[static_cast<std::size_t>(position.lVal - 1)];
      VariantInit(result);
      result->vt = VT_BSTR;
      // The caller owns this new string and frees it with the variant.
      result->bstrVal = SysAllocStringLen(item.data(), static_cast<UINT>(item.size()));
    }
    return S_OK;
  }

 private:
  std::vector<std::u16string> items_;
};

}  // namespace

com::ComPtr<IDispatch> MakeIdCollection(const std::vector<std::string>& ids) {
  return com::ComPtr<IDispatch>::Attach(new IdCollection(ids));
}

}  // namespace host
