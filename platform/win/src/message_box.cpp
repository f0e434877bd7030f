/*
 * Shows a UTF-8 text through KdlShowMessageBox, copied first because a string_view need not end in
 * a zero.
 */
#include "win/message_box.h"

#include <string>

#include "com/host_slots.h"

namespace win {

void ShowMessageBox(std::string_view utf8_text) { KdlShowMessageBox(std::string(utf8_text).c_str()); }

}  // namespace win
