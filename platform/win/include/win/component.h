#pragma once
// The component as a module: the folder of the shared library that holds this code, and the
// help file registered for it.
#include <filesystem>
#include <optional>

namespace win {

// The folder of the loaded module that contains the component's code (for a program linked
// statically with it, the program's folder); throws std::runtime_error when it cannot be found.
std::filesystem::path ComponentFolder();

// Tests that link the code statically name the folder the component would lie in; none
// restores the module's own folder.
void SetComponentFolderForTesting(std::optional<std::filesystem::path> folder);

// The component's help file on this thread: only registered, never opened. Empty until set.
const std::filesystem::path& ComponentHelpFile();
void SetComponentHelpFile(std::filesystem::path path);

}  // namespace win
