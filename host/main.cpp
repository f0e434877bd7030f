// tallyra: the command-line host of the report component.
#include <cstdio>
#include <iostream>

#include "com/create_object.h"
#include "com/error.h"
#include "com/host_slots.h"
#include "command_line.h"
#include "component_library.h"
#include "component_report_files.h"
#include "demo.h"
#include "install_layout.h"
#include "password.h"
#include "progress_line.h"
#include "report_client.h"
#include "shell_quoting.h"
#include "signal_cleanup.h"
#include "unmatched_ids.h"

namespace {

// Exit status 1 means the command was understood but failed; 2 means the command line could not be
// parsed.
constexpr int kFailed = 1;
constexpr int kUsage = 2;

// The installed copy of the sample project, else the one the build made.
std::filesystem::path SampleDatabasePath() {
  if (auto installed = host::BesideOwnFolder("share/kdltallyra/examples/sample-project.mdb"); !installed.empty())
    return installed;
  return KDL_SAMPLE_DATABASE;
}

// Registers the component, makes the host's strings the English table and creates the object
// through the registration, as a host application does.
com::ComPtr<service::_Tallyra> CreateTallyra() {
  const auto component = host::ComponentLibraryPath();
  // Registration has to come before the creation below, which finds the class by its ProgID.
  host::RegisterComponent(component);
  KdlSetHostResourcePath(host::HostStringTablePath(component).c_str());
  return com::CreateObjectAs<service::_Tallyra>(service::kTallyraProgId, service::IID__Tallyra);
}

// The component's exports for `object`, with its temporary files removed should a signal end
// the host.
host::ComponentReportFiles ReportFilesOf(service::_Tallyra& object) {
  host::ComponentReportFiles files(object);
  // Installed before a report method is called, so a signal during the report already finds the
  // removal function.
  host::RemoveTemporaryFilesOnSignals(files.remove_pending());
  return files;
}

// The output folder and its parents, as the demo makes its own.
void CreateOutputFolder(const std::string& folder) {
  // With no folder given there is nothing to make, and the empty text goes on to the report method
  // as it is.
  if (folder.empty()) return;
  std::error_code error;
  // The error_code form doesn't throw on a file system error, which lets the message below name
  // the folder.
  std::filesystem::create_directories(folder, error);
  if (error) throw std::runtime_error("cannot create the output folder " + host::ShellQuoted(folder) + ": " + error.message());
}

int MakeOneReport(const host::Command& command) {
  const auto object = CreateTallyra();
  const host::ComponentReportFiles files = ReportFilesOf(*object.get());
  // Asked for before the progress line starts, since its redrawing each second would overwrite the
  // prompt.
  const std::string password = host::DatabasePassword(command.settings.ask_password);
  host::ApplySettings(*object.get(), command.settings, password);
  CreateOutputFolder(command.report.output);
  try {
    // Declared inside the try block so that the line is cleared before the handler runs and main
    // prints the error.
    const host::ProgressLine progress("tallyra: making the " + std::string(host::VerbName(command.verb)) + " report");
    host::CallReportMethod(*object.get(), command.verb, command.report);
  } catch (const host::CallFailed& error) {
    // Only the report call gets the password hint; a CallFailed from ApplySettings goes to main
    // with its text unchanged.
    throw std::runtime_error(host::WithPasswordHint(error.what(), !password.empty()));
  }
  // The IDs are looked up only after the report succeeded. A mismatch is a warning on standard
  // error and leaves the exit status at 0, while standard output carries just the file paths and
  // can be piped.
  for (const std::string& line :
       host::UnmatchedIds(host::ConnectString(*object.get(), command.settings.database, password), command.report))
    std::cerr << "tallyra: warning: " << line << "\n";
  for (const auto& file : files.LastWritten()) std::cout << host::ShellQuoted(file.string()) << "\n";
  return 0;
}

int Run(const host::Command& command) {
  switch (command.verb) {
    case host::Verb::Register: {
      const auto component = host::ComponentLibraryPath();
      host::RegisterComponent(component);
      std::cout << "registered " << host::ShellQuoted(component.string()) << " in "
                << host::ShellQuoted(win::DefaultRegistryPath().string()) << "\n";
      return 0;
    }
    case host::Verb::Unregister: {
      const auto component = host::ComponentLibraryPath();
      host::UnregisterComponent(component);
      std::cout << "unregistered " << host::ShellQuoted(component.string()) << " from "
                << host::ShellQuoted(win::DefaultRegistryPath().string()) << "\n";
      return 0;
    }
    case host::Verb::Demo: {
      // A copy, because the command is const and an empty database is replaced by the sample
      // project here.
      host::ObjectSettings settings = command.settings;
      if (settings.database.empty()) settings.database = SampleDatabasePath();
      const auto object = CreateTallyra();
      const host::ComponentReportFiles files = ReportFilesOf(*object.get());
      const std::string password = host::DatabasePassword(settings.ask_password);
      host::ApplySettings(*object.get(), settings, password);
      return host::RunDemo(*object.get(), files, command.report.output, !password.empty(), std::cout, std::cerr)
                 ? 0
                 : kFailed;
    }
    default:
      // The remaining verbs are treated as report commands. One that CallReportMethod doesn't know
      // ends there in a logic_error, which main prints as a failure.
      return MakeOneReport(command);
  }
}

}  // namespace

int main(int argc, char** argv) {
  host::Command command;
  const std::vector<std::string> args(argv + 1, argv + argc);
  try {
    command = host::ParseCommandLine(args);
  } catch (const host::UsageError& error) {
    // Parsing threw before `command` was assigned, so the verb is looked up again from the first
    // argument. The hint then names that command's own help, or the program's help when no verb is
    // recognised.
    const auto verb = args.empty() ? std::nullopt : host::FindVerb(args[0]);
    std::cerr << "tallyra: " << error.what() << "\n(see tallyra " << (verb ? std::string(host::VerbName(*verb)) + " " : "")
              << "--help)\n";
    return kUsage;
  }
  // Version and help are answered before Run, so they work without a component, a registration or
  // a database. Version wins when both are set.
  if (command.version) {
    std::cout << "tallyra " << KDL_VERSION << "\n";
    return 0;
  }
  if (command.help) {
    std::cout << host::HelpText(command.help_for_program ? std::nullopt : std::optional(command.verb));
    return 0;
  }
  // These warnings don't stop the command; it runs with the options that do have an effect.
  for (const std::string& line : host::IneffectiveOptions(command)) std::cerr << "tallyra: warning: " << line << "\n";
  try {
    return Run(command);
  } catch (const std::exception& error) {
    // Exceptions thrown by Run end here as one line on standard error, CallFailed included, since
    // it derives from std::runtime_error.
    std::cerr << "tallyra: " << error.what() << "\n";
    return kFailed;
  }
}
