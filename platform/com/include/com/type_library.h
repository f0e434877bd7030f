#pragma once
// A type library built from descriptions: enumerations, one dual interface (from its
// DispatchTable) and the class that implements it. Everything it hands out counts as a live
// object of the module until released.
#include <string>
#include <utility>
#include <vector>

#include "com/dispatch_table.h"
#include "com/ptr.h"
#include "com/typeinfo.h"

namespace com {

struct EnumDescription {
  std::string name;
  std::vector<std::pair<std::string, LONG>> values;
};

struct InterfaceDescription {
  std::string name;
  IID iid;
  std::string doc;
  WORD flags;  // TYPEFLAG_* of the dispatch view
  const DispatchTable* members;
};

struct ClassDescription {
  std::string name;
  CLSID clsid;
  std::string doc;
  WORD flags;  // TYPEFLAG_*
};

// Library order: the enumerations as listed, then the interface, then the class.
struct LibraryDescription {
  std::string name;
  GUID libid;
  std::string doc;
  WORD major_version;
  WORD minor_version;
  LCID lcid;
  std::vector<EnumDescription> enums;
  InterfaceDescription interface_type;
  ClassDescription class_type;
};

// The description must outlive every object handed out.
ComPtr<ITypeLib> CreateTypeLibrary(const LibraryDescription& description);
// The dispatch view of the library's interface, as IDispatch::GetTypeInfo answers it.
ComPtr<ITypeInfo> InterfaceTypeInfo(const LibraryDescription& description);

}  // namespace com
