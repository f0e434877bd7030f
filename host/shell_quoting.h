#pragma once
// File names as the host prints them: ready to paste into a shell.
#include <string>
#include <string_view>

namespace host {

// The text unchanged when it holds only characters a shell takes literally, else in single
// quotes (an inner single quote written as '\'').
std::string ShellQuoted(std::string_view text);

}  // namespace host
