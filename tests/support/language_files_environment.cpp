/*
 * Points the captions at one folder before the program's tests and clears host path and component
 * folder after them.
 */
#include "language_files_environment.h"

#include "com/host_slots.h"
#include "report_request.h"
#include "win/component.h"

namespace test_support {

void BuiltLanguageFiles::SetUp() { UseLanguageFiles(folder_); }

void BuiltLanguageFiles::TearDown() {
  KdlSetHostResourcePath(nullptr);
  win::SetComponentFolderForTesting(std::nullopt);
}

}  // namespace test_support
