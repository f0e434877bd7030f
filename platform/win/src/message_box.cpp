#include "win/message_box.h"

#include <cstdio>
#include <string>

#include "automation_slots.h"

namespace win {

void ShowMessageBox(std::string_view utf8_text) {
  const std::string text(utf8_text);
  if (KdlShowMessageBox != nullptr) {
    KdlShowMessageBox(text.c_str());
    return;
  }
  std::fprintf(stderr, "%s\n", text.c_str());
}

}  // namespace win
