/*
 * Runs the report kinds one after another at level 1 into one folder, carrying on with the next
 * kind when a call fails. E_NOTIMPL is only noted on `err`, while a failure of another sort marks
 * the whole run. The result combines that mark with the count of kinds made.
 */
#include "demo.h"

#include <array>

#include "progress_line.h"
#include "report_client.h"
#include "shell_quoting.h"

namespace host {

bool RunDemo(service::_Tallyra& object, const ComponentReportFiles& files, const std::filesystem::path& folder,
             bool password_given, std::ostream& out, std::ostream& err) {
  std::filesystem::create_directories(folder);
  int made = 0;
  bool failed = false;
  for (const Verb verb : {Verb::Analysis, Verb::Update, Verb::Rfq, Verb::Status}) {
    ReportArguments arguments;
    arguments.level = 1;
    arguments.output = folder.string();
    // Only the update report receives this flag, and analysis stands before it in the list.
    arguments.analysis_done = true;
    try {
      {
        // The inner scope ends the progress line before paths or an error are printed, so they
        // don't land on the same terminal line.
        const ProgressLine progress("tallyra: making the " + std::string(VerbName(verb)) + " report");
        CallReportMethod(object, verb, arguments);
      }
      for (const auto& file : files.LastWritten()) out << ShellQuoted(file.string()) << "\n";
      ++made;
    } catch (const CallFailed& error) {
      if (error.result() == E_NOTIMPL) {
        err << VerbName(verb) << ": not available (" << error.what() << ")\n";
      } else {
        err << VerbName(verb) << ": " << WithPasswordHint(error.what(), password_given) << "\n";
        failed = true;
      }
    }
  }
  if (made == 0 && !failed) err << "no report kind is available in this build\n";
  return made > 0 && !failed;
}

}  // namespace host
