#pragma once
// Process-wide slots of the automation runtime (libkdlautomation) that the host fills: the path
// of its own string table and the message box handler. Declared weak so that programs which do
// not link the runtime (the build tools) still link; there the slots read as empty and the
// message box writes to standard error, as the runtime does without a handler.
extern "C" {
__attribute__((weak)) const char* KdlGetHostResourcePath();
__attribute__((weak)) void KdlShowMessageBox(const char* utf8_text);
}
