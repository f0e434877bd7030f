/*
 * Writes, removes and looks up the registry entries through which a COM class is found by its
 * programmatic name. WriteRegistration fills four branches: the name leads to the class
 * identifier, the class key to the server library, and the type library and interface keys
 * complete the set. RemoveRegistration builds its four keys with the same helpers, so a path
 * changed in one helper changes for both. FindClassRecord follows the first two links, from name
 * to identifier to library, and throws ComError when one is missing.
 */
#include "com/registration.h"

#include <cstdio>

#include "com/error.h"
#include "com/guid_text.h"

namespace com {
namespace {

std::string Under(std::string_view relative) { return std::string(kClassesRoot) + "\\" + std::string(relative); }

std::string ClassKey(const CLSID& clsid) { return Under("CLSID\\" + GuidToString(clsid)); }
std::string InterfaceKey(const IID& iid) { return Under("Interface\\" + GuidToString(iid)); }
// Decimal numbers joined by a dot, 1 and 0 giving "1.0". The text is both a key name under TypeLib
// and the Version value that refers to it, so the two must agree.
std::string VersionText(const ServerRegistration& r) {
  return std::to_string(r.major_version) + "." + std::to_string(r.minor_version);
}
std::string TypeLibVersionKey(const ServerRegistration& r) {
  return Under("TypeLib\\" + GuidToString(r.libid) + "\\" + VersionText(r));
}
// Hexadecimal without prefix or leading zeros: 1033 gives "409".
std::string LcidText(LCID lcid) {
  char text[16];
  std::snprintf(text, sizeof text, "%x", lcid);
  return text;
}

// The standard marshaler of automation interfaces.
constexpr CLSID kAutomationProxyStub = {0x00020424, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};

// Overwrites an earlier value, so registering twice leaves the data of the second call.
void SetDefault(win::RegistryTree& tree, const std::string& key, const std::string& value) {
  tree.Key(key).values.insert_or_assign("", value);
}

}  // namespace

void WriteRegistration(win::RegistryTree& tree, const ServerRegistration& r) {
  const std::string clsid = GuidToString(r.clsid);
  const std::string libid = GuidToString(r.libid);
  const std::string prog_id_key = Under(r.prog_id);
  SetDefault(tree, prog_id_key, r.class_name);
  SetDefault(tree, prog_id_key + "\\CLSID", clsid);

  const std::string class_key = ClassKey(r.clsid);
  SetDefault(tree, class_key, r.class_name);
  SetDefault(tree, class_key + "\\InprocServer32", r.library.string());
  tree.Key(class_key + "\\InprocServer32").values.insert_or_assign("ThreadingModel", r.threading_model);
  SetDefault(tree, class_key + "\\ProgID", r.prog_id);
  SetDefault(tree, class_key + "\\TypeLib", libid);
  SetDefault(tree, class_key + "\\Version", VersionText(r));

  const std::string lib_key = TypeLibVersionKey(r);
  SetDefault(tree, lib_key, r.type_library_name);
  SetDefault(tree, lib_key + "\\" + LcidText(r.lcid) + "\\win64", r.library.string());
  SetDefault(tree, lib_key + "\\FLAGS", "0");
  SetDefault(tree, lib_key + "\\HELPDIR", r.library.parent_path().string());

  const std::string interface_key = InterfaceKey(r.iid);
  SetDefault(tree, interface_key, r.interface_name);
  SetDefault(tree, interface_key + "\\ProxyStubClsid32", GuidToString(kAutomationProxyStub));
  SetDefault(tree, interface_key + "\\TypeLib", libid);
  tree.Key(interface_key + "\\TypeLib").values.insert_or_assign("Version", VersionText(r));
}

// The type library key is named down to its version, so the deletion does not target other
// versions.
void RemoveRegistration(win::RegistryTree& tree, const ServerRegistration& r) {
  for (const std::string& key :
       {Under(r.prog_id), ClassKey(r.clsid), TypeLibVersionKey(r), InterfaceKey(r.iid)}) {
    tree.DeleteTree(key);
    tree.PruneEmpty(key);
  }
}

ClassRecord FindClassRecord(const win::RegistryTree& tree, std::string_view prog_id) {
  const auto missing = [&](const std::string& what) {
    return ComError(REGDB_E_CLASSNOTREG, "class " + std::string(prog_id) + " is not registered (" + what + ")");
  };
  // Gives a pointer into the tree, usable only while the tree is unchanged, or null when the key
  // or its value is absent.
  const auto default_of = [&](const std::string& key) -> const std::string* {
    const win::RegistryKey* found = tree.Find(key);
    if (!found) return nullptr;
    const auto value = found->values.find("");
    return value == found->values.end() ? nullptr : &value->second;
  };
  const std::string* clsid_text = default_of(Under(std::string(prog_id) + "\\CLSID"));
  if (!clsid_text) throw missing("no class identifier");
  const std::optional<GUID> clsid = GuidFromString(*clsid_text);
  if (!clsid) throw missing("bad class identifier " + *clsid_text);
  const std::string server_key = ClassKey(*clsid) + "\\InprocServer32";
  const std::string* library = default_of(server_key);
  if (!library || library->empty()) throw missing("no server library");
  ClassRecord record{*clsid, *library, {}};
  const win::RegistryKey* server = tree.Find(server_key);
  // server cannot be null here, because default_of has just found a value under the same key. A
  // missing ThreadingModel is no error and leaves the field as initialised.
  if (const auto model = server->values.find("ThreadingModel"); model != server->values.end()) {
    record.threading_model = model->second;
  }
  return record;
}

}  // namespace com
