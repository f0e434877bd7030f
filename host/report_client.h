#pragma once
// The host's calls on the component object: its properties and one report method, through the
// object's interface as a host application makes them.
#include <stdexcept>
#include <string>

#include "command_line.h"
#include "tallyra_interface.h"

namespace host {

// A failed call: its result and the component's error description.
class CallFailed : public std::runtime_error {
 public:
  CallFailed(HRESULT result, const std::string& description) : std::runtime_error(description), result_(result) {}
  HRESULT result() const { return result_; }

 private:
  HRESULT result_;
};

// Sets DBPath, Password and whichever of Font, FontSize, CharSet and UILanguage were given.
void ApplySettings(service::_Tallyra& object, const ObjectSettings& settings, const std::string& password);

// The description of a failed call, with how to give a password when the database refused an
// empty one.
std::string WithPasswordHint(const std::string& description, bool password_given);

// The object's connection string for the database and password, as its report methods build it.
std::string ConnectString(service::_Tallyra& object, const std::string& database, const std::string& password);

// Calls the report method of `verb`; IDs go in as the host's collection object.
void CallReportMethod(service::_Tallyra& object, Verb verb, const ReportArguments& arguments);

}  // namespace host
