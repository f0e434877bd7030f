#pragma once
// How the files of one report request get their names, and what a signal handler may clean up.
#include <string>
#include <vector>

namespace reporting {

// While a group is open on the calling thread, an export to `base` + one of `extensions` is
// committed under the first base of "base", "base (2)", "base (3)", ... under which none of the
// group's files exists, claimed by a rename that never replaces a file; the group's later files
// follow the same base (should a stranger take one of their names meanwhile, the files already
// committed move on with them). Exports outside a group commit under their own name and fail if
// it is taken. Groups do not nest.
class ReportFileGroup {
 public:
  ReportFileGroup(std::string base, std::vector<std::string> extensions);
  ~ReportFileGroup();
  ReportFileGroup(const ReportFileGroup&) = delete;
  ReportFileGroup& operator=(const ReportFileGroup&) = delete;

  // The paths of the group's files committed so far, in the order they were committed.
  std::vector<std::string> Written() const;

  struct Member {
    std::string extension;
    std::string path;  // empty until committed
  };
  // For the commit of an export: true when `target` is one of this group's names.
  bool Commit(const std::string& target, const std::string& temporary);

 private:
  std::string CandidateBase(int number) const;
  bool AllFree(const std::string& base) const;

  std::string base_;
  std::vector<Member> members_;
  int number_ = 0;  // of the base taken; 0 while none is
};

// Removes the temporary file of every export in progress in this process. Makes only
// async-signal-safe calls, so that a signal handler can call it before the process ends.
void RemovePendingTemporaryFiles() noexcept;

}  // namespace reporting
