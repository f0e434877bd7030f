#pragma once
// The component's own account of its files: what the last report request wrote, and the
// removal of the temporary files of a request that a signal ends. Both are exports of the
// library that the object came from (service/component/host_exports.h).
#include <filesystem>
#include <vector>

#include "com/unknown.h"
#include "component/host_exports.h"

namespace host {

class ComponentReportFiles {
 public:
  // Finds the exports in the library that holds `object`'s code. Throws when it has none.
  explicit ComponentReportFiles(IUnknown& object);

  // The files that the last report request on this thread wrote, in the order written.
  std::vector<std::filesystem::path> LastWritten() const;
  KdlTallyraRemovePendingFilesFunction remove_pending() const { return remove_pending_; }

 private:
  KdlTallyraReportFilesFunction report_files_ = nullptr;
  KdlTallyraRemovePendingFilesFunction remove_pending_ = nullptr;
};

}  // namespace host
