// tallyra: the command-line host of the report component.
#include <cstdio>
#include <iostream>

#include "com/create_object.h"
#include "com/error.h"
#include "com/host_slots.h"
#include "command_line.h"
#include "component_library.h"
#include "demo.h"
#include "install_layout.h"
#include "password.h"
#include "report_client.h"
#include "written_files.h"

namespace {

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
  host::RegisterComponent(component);
  KdlSetHostResourcePath(host::HostStringTablePath(component).c_str());
  return com::CreateObjectAs<service::_Tallyra>(service::kTallyraProgId, service::IID__Tallyra);
}

int MakeOneReport(const host::Command& command) {
  const auto object = CreateTallyra();
  host::ApplySettings(*object.get(), command.settings, host::DatabasePassword(command.settings.ask_password));
  const host::FolderSnapshot before(command.report.output);
  host::CallReportMethod(*object.get(), command.verb, command.report);
  for (const auto& file : before.WrittenSince()) std::cout << file.string() << "\n";
  return 0;
}

int Run(const host::Command& command) {
  switch (command.verb) {
    case host::Verb::Register: {
      const auto component = host::ComponentLibraryPath();
      host::RegisterComponent(component);
      std::cout << "registered " << component.string() << " in " << win::DefaultRegistryPath().string() << "\n";
      return 0;
    }
    case host::Verb::Unregister: {
      const auto component = host::ComponentLibraryPath();
      host::UnregisterComponent(component);
      std::cout << "unregistered " << component.string() << " from " << win::DefaultRegistryPath().string() << "\n";
      return 0;
    }
    case host::Verb::Demo: {
      host::ObjectSettings settings = command.settings;
      if (settings.database.empty()) settings.database = SampleDatabasePath();
      const auto object = CreateTallyra();
      host::ApplySettings(*object.get(), settings, host::DatabasePassword(settings.ask_password));
      return host::RunDemo(*object.get(), command.report.output, std::cout, std::cerr) ? 0 : kFailed;
    }
    default:
      return MakeOneReport(command);
  }
}

}  // namespace

int main(int argc, char** argv) {
  host::Command command;
  try {
    command = host::ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
  } catch (const host::UsageError& error) {
    std::cerr << "tallyra: " << error.what() << "\n(see tallyra --help)\n";
    return kUsage;
  }
  if (command.help) {
    std::cout << host::HelpText(command.help_for_program ? std::nullopt : std::optional(command.verb));
    return 0;
  }
  try {
    return Run(command);
  } catch (const std::exception& error) {
    std::cerr << "tallyra: " << error.what() << "\n";
    return kFailed;
  }
}
