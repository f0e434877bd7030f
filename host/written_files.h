#pragma once
// Which report files a call wrote into a folder: the component names them by the clock, so the
// host compares the folder before and after the call.
#include <filesystem>
#include <map>
#include <vector>

namespace host {

class FolderSnapshot {
 public:
  explicit FolderSnapshot(std::filesystem::path folder);

  // The ".txt" and ".xls" files that are new or changed since the snapshot, sorted by name.
  std::vector<std::filesystem::path> WrittenSince() const;

 private:
  struct Stamp {
    std::filesystem::file_time_type time;
    std::uintmax_t size = 0;
    bool operator==(const Stamp&) const = default;
  };
  std::map<std::filesystem::path, Stamp> Scan() const;

  std::filesystem::path folder_;
  std::map<std::filesystem::path, Stamp> before_;
};

}  // namespace host
