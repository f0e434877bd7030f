#pragma once
// The registration record of an in-process server in the registry store, per user under
// HKEY_CURRENT_USER\Software\Classes: the ProgID, the class with its library and threading
// model, the type library and the interface.
#include <filesystem>
#include <string>
#include <string_view>

#include "com/types.h"
#include "win/registry_store.h"

namespace com {

inline constexpr std::string_view kClassesRoot = "HKEY_CURRENT_USER\\Software\\Classes";

struct ServerRegistration {
  std::string prog_id;
  std::string class_name;
  CLSID clsid;
  std::filesystem::path library;  // absolute
  std::string threading_model;
  GUID libid;
  std::string type_library_name;
  WORD major_version;
  WORD minor_version;
  LCID lcid;
  IID iid;
  std::string interface_name;
};

void WriteRegistration(win::RegistryTree& tree, const ServerRegistration& registration);
// Removes exactly the keys WriteRegistration adds, and the parents that only held them.
void RemoveRegistration(win::RegistryTree& tree, const ServerRegistration& registration);

struct ClassRecord {
  CLSID clsid;
  std::filesystem::path library;
  std::string threading_model;
};
// The class and server library recorded for a ProgID; throws ComError(REGDB_E_CLASSNOTREG)
// when the record is missing or incomplete.
ClassRecord FindClassRecord(const win::RegistryTree& tree, std::string_view prog_id);

}  // namespace com
