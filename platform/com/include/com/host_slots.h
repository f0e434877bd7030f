#pragma once
// Two process-wide settings that a host makes and the component reads: the host's own string
// table (a language resource file) and where message boxes go.
#include "com/api.h"

// Stores a copy; null forgets it. A pointer returned by KdlGetHostResourcePath stays valid for
// the life of the process.
KDL_AUTOMATION_API void KdlSetHostResourcePath(const char* utf8_path_or_null);
KDL_AUTOMATION_API const char* KdlGetHostResourcePath();

typedef void (*KdlMessageBoxHandler)(const char* utf8_text, void* context);
// A null handler sends message boxes to standard error.
KDL_AUTOMATION_API void KdlSetMessageBoxHandler(KdlMessageBoxHandler handler, void* context);
KDL_AUTOMATION_API void KdlShowMessageBox(const char* utf8_text);
