// Registration, creation from the ProgID, reference counting and interfaces of the component.
#include <limits.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <functional>
#include <string>

#include "com/bstr_util.h"
#include "com/create_object.h"
#include "com/error.h"
#include "com/errorinfo.h"
#include "com/guid_text.h"
#include "com/ptr.h"
#include "com/registration.h"
#include "com/typeinfo.h"
#include "component_fixture.h"
#include "tallyra_interface.h"

namespace {

using testing_component::ComponentTest;

constexpr const char* kClasses = "HKEY_CURRENT_USER\\Software\\Classes\\";

// Reads the value with the empty name, which is the default value of a key. A missing key or value
// comes back as a marker naming the key, so the failed comparison shows which one was absent.
std::string Default(const win::RegistryTree& tree, const std::string& key) {
  const win::RegistryKey* found = tree.Find(key);
  if (!found || !found->values.count("")) return "<missing " + key + ">";
  return found->values.at("");
}

TEST_F(ComponentTest, RegistrationRecordsTheClassWhereAHostFindsIt) {
  ASSERT_EQ(dll.register_server(), S_OK);
  const win::RegistryTree tree = Registry().Read();
  const std::string clsid = com::GuidToString(service::CLSID_Tallyra);
  const std::string libid = com::GuidToString(service::LIBID_KdlTallyra);
  char library[PATH_MAX];
  // Registration records the resolved absolute path, while the build may supply a relative one or
  // one with symbolic links.
  ASSERT_NE(::realpath(KDL_COMPONENT_PATH, library), nullptr);

  EXPECT_EQ(Default(tree, std::string(kClasses) + "KdlTallyra.Tallyra\\CLSID"), clsid);
  const std::string server = std::string(kClasses) + "CLSID\\" + clsid + "\\InprocServer32";
  EXPECT_EQ(Default(tree, server), library);
  // Default only reports a missing key as text, so the pointer needs its own check before the next
  // line dereferences it.
  ASSERT_NE(tree.Find(server), nullptr);
  EXPECT_EQ(tree.Find(server)->values.at("ThreadingModel"), "Apartment");
  EXPECT_EQ(Default(tree, std::string(kClasses) + "CLSID\\" + clsid + "\\ProgID"), "KdlTallyra.Tallyra");
  EXPECT_EQ(Default(tree, std::string(kClasses) + "CLSID\\" + clsid + "\\TypeLib"), libid);
  EXPECT_EQ(Default(tree, std::string(kClasses) + "TypeLib\\" + libid + "\\8.0"), "KdlTallyra");
  EXPECT_EQ(Default(tree, std::string(kClasses) + "TypeLib\\" + libid + "\\8.0\\409\\win64"), library);
  EXPECT_EQ(Default(tree, std::string(kClasses) + "Interface\\" + com::GuidToString(service::IID__Tallyra)),
            "_Tallyra");

  // Comparing the whole text also catches duplicated or reordered entries, which lookups in the
  // tree would not show.
  const std::string once = RegistryText();
  ASSERT_EQ(dll.register_server(), S_OK);  // registering again changes nothing
  EXPECT_EQ(RegistryText(), once);
}

TEST_F(ComponentTest, AHostCreatesTheClassFromItsProgId) {
  ASSERT_EQ(dll.register_server(), S_OK);
  auto object = com::CreateObjectAs<service::_Tallyra>(service::kTallyraProgId, service::IID__Tallyra, Registry());
  ASSERT_TRUE(object);
  BSTR path = nullptr;
  ASSERT_EQ(object->get_DBPath(&path), S_OK);
  // SysStringLen gives 0 for a null BSTR as well as for an empty one, so either is accepted as the
  // initial path.
  EXPECT_EQ(SysStringLen(path), 0u);
  SysFreeString(path);
}

TEST_F(ComponentTest, CreationFailsClearlyWithoutARegistration) {
  try {
    com::CreateObject(service::kTallyraProgId, IID_IUnknown, Registry());
    FAIL() << "created without a registration";
  } catch (const com::ComError& e) {
    EXPECT_EQ(e.code(), REGDB_E_CLASSNOTREG);
    EXPECT_NE(std::string(e.what()).find("KdlTallyra.Tallyra"), std::string::npos) << e.what();
  }
}

TEST_F(ComponentTest, TheFactoryServesOnlyItsClass) {
  com::ComPtr<IClassFactory> factory;
  // An interface ID stands in for a class ID the component does not serve. The refusal must also
  // leave the output pointer null.
  EXPECT_EQ(dll.get_class_object(service::IID__Tallyra, IID_IClassFactory, factory.OutVoid()),
            CLASS_E_CLASSNOTAVAILABLE);
  EXPECT_FALSE(factory);
  ASSERT_EQ(dll.get_class_object(service::CLSID_Tallyra, IID_IClassFactory, factory.OutVoid()), S_OK);
  com::ComPtr<IUnknown> object;
  com::ComPtr<IUnknown> outer;
  // A real object serves as the outer one. Aggregation requires that IUnknown be requested, so the
  // refusal below can only be about aggregation itself.
  ASSERT_EQ(factory->CreateInstance(nullptr, IID_IUnknown, outer.OutVoid()), S_OK);
  EXPECT_EQ(factory->CreateInstance(outer.get(), IID_IUnknown, object.OutVoid()), CLASS_E_NOAGGREGATION);
  EXPECT_EQ(factory->CreateInstance(nullptr, IID_IClassFactory, object.OutVoid()), E_NOINTERFACE);
  EXPECT_FALSE(object);
}

// Takes references of different kinds and drops them one at a time, asking after each step whether
// the library may be unloaded. The answer must stay S_FALSE until the last of them is gone.
TEST_F(ComponentTest, UnloadingWaitsForEveryObjectAndLock) {
  EXPECT_EQ(dll.can_unload_now(), S_OK);
  com::ComPtr<IClassFactory> factory;
  ASSERT_EQ(dll.get_class_object(service::CLSID_Tallyra, IID_IClassFactory, factory.OutVoid()), S_OK);
  EXPECT_EQ(dll.can_unload_now(), S_FALSE);  // the factory itself

  com::ComPtr<service::_Tallyra> object;
  ASSERT_EQ(factory->CreateInstance(nullptr, service::IID__Tallyra, object.OutVoid()), S_OK);
  // The lock belongs to the library, not to this factory: it must survive the Reset on the next
  // line.
  ASSERT_EQ(factory->LockServer(1), S_OK);
  factory.Reset();
  EXPECT_EQ(dll.can_unload_now(), S_FALSE);  // object and lock

  // The smart pointer holds the only reference, so the count goes from 1 to 2 and back to 1.
  EXPECT_EQ(object->AddRef(), 2u);
  EXPECT_EQ(object->Release(), 1u);
  com::ComPtr<ITypeInfo> type_info;
  // The type information is meant to outlive the object, and it must keep the library loaded by
  // itself.
  ASSERT_EQ(object->GetTypeInfo(0, 0x409, type_info.Out()), S_OK);
  object.Reset();
  EXPECT_EQ(dll.can_unload_now(), S_FALSE);  // lock and type information
  type_info.Reset();
  EXPECT_EQ(dll.can_unload_now(), S_FALSE);  // the lock

  // Releasing the lock needs a factory, and the first one is gone. A new one can undo the lock
  // because the count is shared.
  ASSERT_EQ(dll.get_class_object(service::CLSID_Tallyra, IID_IClassFactory, factory.OutVoid()), S_OK);
  EXPECT_EQ(factory->LockServer(0), S_OK);
  EXPECT_EQ(factory->LockServer(0), E_UNEXPECTED);  // no lock left to release
  factory.Reset();
  EXPECT_EQ(dll.can_unload_now(), S_OK);
}

TEST_F(ComponentTest, QueryInterfaceAnswersItsFourInterfaces) {
  com::ComPtr<IClassFactory> factory;
  ASSERT_EQ(dll.get_class_object(service::CLSID_Tallyra, IID_IClassFactory, factory.OutVoid()), S_OK);
  com::ComPtr<IUnknown> object;
  ASSERT_EQ(factory->CreateInstance(nullptr, IID_IUnknown, object.OutVoid()), S_OK);
  const IID unknown_iid = {0x12345678, 0x1234, 0x1234, {1, 2, 3, 4, 5, 6, 7, 8}};
  const struct {
    const char* name;
    IID iid;
    HRESULT hr;
  } cases[] = {
      {"IUnknown", IID_IUnknown, S_OK},
      {"IDispatch", IID_IDispatch, S_OK},
      {"_Tallyra", service::IID__Tallyra, S_OK},
      {"ISupportErrorInfo", IID_ISupportErrorInfo, S_OK},
      {"IClassFactory", IID_IClassFactory, E_NOINTERFACE},
      {"IErrorInfo", IID_IErrorInfo, E_NOINTERFACE},
      {"another", unknown_iid, E_NOINTERFACE},
  };
  for (const auto& c : cases) {
    // Starts as a non-null dummy, so the check for null after a refusal proves that QueryInterface
    // cleared it.
    void* pointer = reinterpret_cast<void*>(1);
    EXPECT_EQ(object->QueryInterface(c.iid, &pointer), c.hr) << c.name;
    if (c.hr == S_OK) {
      // Every interface leads back to the same identity.
      com::ComPtr<IUnknown> identity;
      // The cast from void* works for each of these interfaces because a COM interface begins with
      // the methods of IUnknown.
      ASSERT_EQ(static_cast<IUnknown*>(pointer)->QueryInterface(IID_IUnknown, identity.OutVoid()), S_OK);
      EXPECT_EQ(identity.get(), object.get()) << c.name;
      // Gives back the reference that the successful QueryInterface added, since a raw pointer
      // does not release itself.
      static_cast<IUnknown*>(pointer)->Release();
    } else {
      EXPECT_EQ(pointer, nullptr) << c.name;
    }
  }
  com::ComPtr<ISupportErrorInfo> support;
  ASSERT_EQ(object.As(IID_ISupportErrorInfo, support), S_OK);
  EXPECT_EQ(support->InterfaceSupportsErrorInfo(service::IID__Tallyra), S_OK);
  // Rich error information is promised for the component's own interface only, although the object
  // also answers to IDispatch.
  EXPECT_EQ(support->InterfaceSupportsErrorInfo(IID_IDispatch), S_FALSE);
}

TEST_F(ComponentTest, UnregisteringLeavesTheFileAsItWas) {
  // In the first case registration has to create the Classes keys, and unregistering must remove
  // them again. In the second another class already uses those parent keys, so only the
  // component's own entries may go.
  const struct {
    const char* what;
    std::function<void(win::RegistryTree&)> before;
  } cases[] = {
      {"other values only",
       [](win::RegistryTree& t) {
         t.Key("HKEY_CURRENT_USER\\Software\\Kemblor\\Shared\\Ui Language").values["1033"] = "on";
       }},
      {"another class registered",
       [](win::RegistryTree& t) {
         t.Key(std::string(kClasses) + "Other.Thing\\CLSID").values[""] = "{00000000-0000-0000-0000-000000000001}";
         t.Key(std::string(kClasses) + "CLSID\\{00000000-0000-0000-0000-000000000001}").values[""] = "Other";
       }},
  };
  for (const auto& c : cases) {
    // Each case starts without a file, so nothing from the previous one remains.
    std::filesystem::remove(registry_file_);
    Registry().Edit(c.before);
    const std::string before = RegistryText();
    ASSERT_EQ(dll.register_server(), S_OK) << c.what;
    // Without this check, a registration that wrote nothing would pass the comparison at the end.
    ASSERT_NE(RegistryText(), before) << c.what;
    ASSERT_EQ(dll.unregister_server(), S_OK) << c.what;
    EXPECT_EQ(RegistryText(), before) << c.what;
  }
}

TEST_F(ComponentTest, RegistrationFailsClearlyOnADamagedRegistry) {
  // The temporary stream closes at the end of the statement, so the text is on disk before
  // registration reads it.
  std::ofstream(registry_file_) << "not a registry file\n";
  EXPECT_EQ(dll.register_server(), SELFREG_E_CLASS);
  com::ComPtr<IErrorInfo> error;
  // Fetches the error object that the failed call left for this thread. Its description must name
  // the damaged file.
  ASSERT_EQ(GetErrorInfo(0, error.Out()), S_OK);
  BSTR description = nullptr;
  error->GetDescription(&description);
  EXPECT_NE(com::ToUtf8(description).find(registry_file_.string()), std::string::npos);
  SysFreeString(description);
  // A failed registration must not overwrite content it could not read.
  EXPECT_EQ(RegistryText(), "not a registry file\n");
}

TEST_F(ComponentTest, TwoProcessesRegisteringAtOnceLoseNothing) {
  constexpr int kRounds = 15;
  pid_t children[2];
  for (int c = 0; c < 2; ++c) {
    // The children inherit the loaded library and KDL_REGISTRY, so both write to the same registry
    // file.
    children[c] = ::fork();
    ASSERT_GE(children[c], 0);
    // The child ends with _exit and never returns into the test runner. Otherwise it would run
    // TearDown and delete the folder while the other processes still use it.
    if (children[c] == 0) {
      int failures = 0;
      for (int i = 0; i < kRounds; ++i) {
        failures += dll.register_server() != S_OK;
        try {
          // Each round adds a new value name, v0 to v14, under the writer's own key. A write lost
          // to the other process therefore leaves fewer than 15 values.
          Registry().SetString("HKEY_CURRENT_USER\\Software\\Writer" + std::to_string(c), "v" + std::to_string(i), "x");
        } catch (...) {
          ++failures;
        }
      }
      ::_exit(failures == 0 ? 0 : 1);
    }
  }
  for (pid_t child : children) {
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // Checking for a normal exit first keeps a child killed by a signal from passing as a success.
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }
  const win::RegistryTree tree = Registry().Read();
  for (int c = 0; c < 2; ++c) {
    const win::RegistryKey* key = tree.Find("HKEY_CURRENT_USER\\Software\\Writer" + std::to_string(c));
    ASSERT_NE(key, nullptr);
    EXPECT_EQ(key->values.size(), static_cast<std::size_t>(kRounds));
  }
  // The class record, rewritten by both children in every round, must also be complete at the end.
  EXPECT_NO_THROW(com::FindClassRecord(tree, service::kTallyraProgId));
}

}  // namespace
