/*
 * Keeps two host settings in one static record: a resource path, and a message box handler with
 * its context pointer. The setters replace them, and readers copy the pointers out under the same
 * mutex. Without a handler, message text goes to stderr.
 */
#include "com/host_slots.h"

#include <cstdio>
#include <forward_list>
#include <mutex>
#include <string>

namespace {

struct Slots {
  std::mutex mutex;
  // Every path ever set stays here, so a pointer handed out never dangles.
  std::forward_list<std::string> paths;
  const char* current_path = nullptr;
  KdlMessageBoxHandler handler = nullptr;
  void* context = nullptr;
};

Slots& TheSlots() {
  static Slots slots;
  return slots;
}

}  // namespace

void KdlSetHostResourcePath(const char* utf8_path_or_null) {
  Slots& s = TheSlots();
  std::lock_guard lock(s.mutex);
  if (!utf8_path_or_null) {
    s.current_path = nullptr;
    return;
  }
  // Reusing an equal entry keeps the list from growing when a host switches between the same few
  // paths.
  for (const std::string& known : s.paths) {
    if (known == utf8_path_or_null) {
      s.current_path = known.c_str();
      return;
    }
  }
  s.paths.emplace_front(utf8_path_or_null);
  // List nodes do not move when others are added, so pointers to earlier strings stay valid.
  s.current_path = s.paths.front().c_str();
}

const char* KdlGetHostResourcePath() {
  Slots& s = TheSlots();
  std::lock_guard lock(s.mutex);
  return s.current_path;
}

void KdlSetMessageBoxHandler(KdlMessageBoxHandler handler, void* context) {
  Slots& s = TheSlots();
  std::lock_guard lock(s.mutex);
  s.handler = handler;
  s.context = handler ? context : nullptr;
}

void KdlShowMessageBox(const char* utf8_text) {
  Slots& s = TheSlots();
  KdlMessageBoxHandler handler;
  void* context;
  {
    std::lock_guard lock(s.mutex);
    handler = s.handler;
    context = s.context;
  }
  const char* text = utf8_text ? utf8_text : "";
  // Called outside the lock: a handler may install another handler.
  if (handler) {
    handler(text, context);
  } else {
    std::fprintf(stderr, "%s\n", text);
    std::fflush(stderr);
  }
}
