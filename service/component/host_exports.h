#pragma once
// The component's two exports beside those of an in-process server, for the host program that
// loaded it: which files its last report request wrote, and cleaning up when a signal ends it.

extern "C" {

typedef void (*KdlReportFileCallback)(const char* utf8_path, void* context);

// Calls `each` with the path of every file that the calling thread's last report request wrote,
// in the order written; not at all after a failed request.
void KdlTallyraReportFiles(KdlReportFileCallback each, void* context);
typedef void (*KdlTallyraReportFilesFunction)(KdlReportFileCallback each, void* context);

// Removes the temporary files of the exports in progress in the process. Async-signal-safe: a
// host calls it from its handler of a signal that ends the process.
void KdlTallyraRemovePendingFiles(void);
typedef void (*KdlTallyraRemovePendingFilesFunction)(void);

}
