#pragma once
// The message box (an OK button, the component's caption): the text goes to the handler that
// the host installed in the automation runtime, by default to standard error.
#include <string_view>

namespace win {

void ShowMessageBox(std::string_view utf8_text);

}  // namespace win
