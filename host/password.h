#pragma once
// The database password of a command: never taken from the command line, where other users of
// the machine could read it.
#include <string>

namespace host {

// With ask: read from the terminal without echo. Otherwise TALLYRA_PASSWORD, else empty.
// Throws std::runtime_error when asked to prompt without a terminal.
std::string DatabasePassword(bool ask);

}  // namespace host
