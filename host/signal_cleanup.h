#pragma once
// SIGINT, SIGTERM and SIGHUP end the host as they would without a handler, but only after the
// component has removed the temporary files of the request in progress.
#include "component/host_exports.h"

namespace host {

// Installs the handlers; `remove` is what they call first. A later call replaces `remove`.
void RemoveTemporaryFilesOnSignals(KdlTallyraRemovePendingFilesFunction remove);

}  // namespace host
