/*
 * Turns the host's C++ values into the strings and variants of the object's interface and makes
 * the calls. Results go through Check, which turns a failure into a CallFailed with code and text,
 * so callers handle exceptions and not result codes. ApplySettings has to run before
 * CallReportMethod, because the report methods take no database or password of their own.
 */
#include "report_client.h"

#include <cstdio>

#include "com/bstr_util.h"
#include "com/errorinfo.h"
#include "com/ptr.h"
#include "com/variant_util.h"
#include "id_collection.h"
#include "thread_error.h"

namespace host {
namespace {

// The description of the error object the failed call left on the thread.
void Check(HRESULT result, const char* member) {
  if (SUCCEEDED(result)) return;
  std::string description = TakeErrorDescription();
  // Without an error object the text is built from the member and the code: E_FAIL from
  // MakeRFQReport reads "MakeRFQReport failed (0x80004005)".
  if (description.empty()) {
    char code[16];
    std::snprintf(code, sizeof code, "0x%08X", static_cast<unsigned>(result));
    description = std::string(member) + " failed (" + code + ")";
  }
  throw CallFailed(result, description);
}

// An option that was not given goes in as a missing argument, which the callee can tell from an
// empty text.
com::Variant OptionalText(const std::optional<std::string>& text) {
  return text ? com::Variant(std::string_view(*text)) : com::Variant::Missing();
}

}  // namespace

void ApplySettings(service::_Tallyra& object, const ObjectSettings& settings, const std::string& password) {
  // The temporary string lives until the end of the whole statement, so the pointer from get()
  // stays valid during the call.
  Check(object.put_DBPath(com::Bstr::FromUtf8(settings.database).get()), "DBPath");
  Check(object.put_Password(com::Bstr::FromUtf8(password).get()), "Password");
  // Settings that were not given are not set at all, which leaves the object's own values in
  // place.
  if (settings.font) Check(object.put_Font(com::Bstr::FromUtf8(*settings.font).get()), "Font");
  if (settings.font_size) Check(object.put_FontSize(*settings.font_size), "FontSize");
  if (settings.charset) Check(object.put_CharSet(*settings.charset), "CharSet");
  if (settings.ui_language) Check(object.put_UILanguage(*settings.ui_language), "UILanguage");
}

std::string WithPasswordHint(const std::string& description, bool password_given) {
  // The refusal is recognised by this sentence in the description, so the hint depends on its
  // exact wording. It is left out when a password was given, because then the password was wrong
  // and not absent.
  if (password_given || description.find("Not a valid password.") == std::string::npos) return description;
  return description +
         " The database needs a password: set it in TALLYRA_PASSWORD, or give --ask-password to type it in.";
}

std::string ConnectString(service::_Tallyra& object, const std::string& database, const std::string& password) {
  com::Bstr file = com::Bstr::FromUtf8(database), secret = com::Bstr::FromUtf8(password), result;
  // The method takes its inputs by address, so these variables hold the pointers while the Bstr
  // objects stay alive for the call.
  BSTR file_slot = file.get(), secret_slot = secret.get();
  Check(object.BuildAdoConnectString(&file_slot, &secret_slot, result.Out()), "BuildAdoConnectString");
  return com::ToUtf8(result.get());
}

void CallReportMethod(service::_Tallyra& object, Verb verb, const ReportArguments& arguments) {
  const com::Bstr folder = com::Bstr::FromUtf8(arguments.output);
  com::Variant language = OptionalText(arguments.language);
  com::Variant component = OptionalText(arguments.component);
  com::Variant ids = com::Variant::Missing();
  // With no IDs the argument stays missing; an empty collection is never passed.
  if (!arguments.ids.empty()) ids = com::Variant::Object(MakeIdCollection(arguments.ids).get());
  const LONG level = arguments.level;
  switch (verb) {
    case Verb::Analysis:
      Check(object.MakeAnalysisReport(static_cast<service::pjAnalysisReportLevel>(level), folder.get(), language.get(),
                                      component.get(), ids.get()),
            "MakeAnalysisReport");
      return;
    case Verb::Update:
      // VARIANT_TRUE is -1, so the bools are mapped explicitly instead of being passed as 1.
      Check(object.MakeUpdateReport(static_cast<service::pjReportLevel>(level), folder.get(),
                                    arguments.analysis_done ? VARIANT_TRUE : VARIANT_FALSE,
                                    arguments.apply_colour ? VARIANT_TRUE : VARIANT_FALSE, language.get(),
                                    component.get(), ids.get()),
            "MakeUpdateReport");
      return;
    case Verb::Rfq:
      // This report and the status report have no component parameter; CheckLevelNeeds refuses
      // --component at their levels.
      Check(object.MakeRFQReport(static_cast<service::pjRFQReportLevel>(level), folder.get(), language.get(), ids.get()),
            "MakeRFQReport");
      return;
    case Verb::Status:
      Check(object.MakeStatusReport(static_cast<service::pjStatusReportLevel>(level), folder.get(), language.get(),
                                    ids.get()),
            "MakeStatusReport");
      return;
    default:
      throw std::logic_error("not a report command");
  }
}

}  // namespace host
