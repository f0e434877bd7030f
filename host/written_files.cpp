/*
 * Scans one folder, not its subfolders, at construction and again on request, and compares write
 * time and size by path.
 */
#include "written_files.h"

namespace host {

FolderSnapshot::FolderSnapshot(std::filesystem::path folder)
    : folder_(folder.empty() ? std::filesystem::path(".") : std::move(folder)), before_(Scan()) {}

std::map<std::filesystem::path, FolderSnapshot::Stamp> FolderSnapshot::Scan() const {
  std::map<std::filesystem::path, Stamp> files;
  // With an error code, a folder that cannot be opened gives an empty map instead of throwing.
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(folder_, error)) {
    const auto extension = entry.path().extension();
    if ((extension != ".txt" && extension != ".xls") || !entry.is_regular_file(error)) continue;
    files[entry.path()] = {entry.last_write_time(error), entry.file_size(error)};
  }
  return files;
}

std::vector<std::filesystem::path> FolderSnapshot::WrittenSince() const {
  std::vector<std::filesystem::path> written;
  for (const auto& [path, stamp] : Scan()) {
    const auto earlier = before_.find(path);
    // A file deleted since the snapshot is missing from this scan, so it is not reported.
    if (earlier == before_.end() || !(earlier->second == stamp)) written.push_back(path);
  }
  return written;
}

}  // namespace host
