#pragma once
// The component library as the host finds and registers it.
#include <filesystem>

namespace host {

// $TALLYRA_COMPONENT, else libkdltallyra.so in lib/ beside the host's own folder (the build
// and install layouts), else the path the build recorded.
std::filesystem::path ComponentLibraryPath();

// The English language file in Lng/ beside the component: the host's own string table.
std::filesystem::path HostStringTablePath(const std::filesystem::path& component);

// Calls the library's DllRegisterServer or DllUnregisterServer; throws std::runtime_error
// with the reason when the library does not load or the call fails.
void RegisterComponent(const std::filesystem::path& component);
void UnregisterComponent(const std::filesystem::path& component);

}  // namespace host
