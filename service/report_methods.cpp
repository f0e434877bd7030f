/*
 * Turns a call of a COM report method into a ReportRequest and runs it. Helpers for the request,
 * such as the connect string and the file name, are called back through the object's own COM
 * interface, with text converted between UTF-8 and BSTR on the way. Failures travel as exceptions:
 * failed HRESULTs and two kinds of refused request become com::ComError.
 */
#include "report_methods.h"

#include <optional>

#include "com/bstr_util.h"
#include "com/error.h"
#include "common/utf.h"
#include "reporting/ado_data_provider.h"
#include "requests.h"
#include "variant_argument.h"

namespace service {
namespace {

// An in, out BSTR argument: the callee may replace it, the caller frees what is there at the end.
class InOutBstr {
 public:
  explicit InOutBstr(std::string_view utf8) : b_(com::AllocateBstr(utf8)) {}
  ~InOutBstr() { SysFreeString(b_); }
  // A copy would free the same BSTR twice.
  InOutBstr(const InOutBstr&) = delete;
  InOutBstr& operator=(const InOutBstr&) = delete;
  BSTR* slot() { return &b_; }
  std::string Utf8() const { return com::ToUtf8(b_); }

 private:
  BSTR b_;
};

// Success codes such as S_FALSE pass too. On failure the description of the error object is used
// or, if that is empty, a text like "PrepareFont failed".
void Check(HRESULT result, const char* member) {
  if (SUCCEEDED(result)) return;
  std::string description = com::PeekErrorObject().description;
  if (description.empty()) description = std::string(member) + " failed";
  throw com::ComError(result, description);
}

// Keeps references only, so the interface and the properties have to outlive it; property texts
// are read afresh at each call.
class OwnInterface final : public RequestObject {
 public:
  OwnInterface(_Tallyra& self, const TallyraProperties& properties) : self_(self), properties_(properties) {}

  std::string Font() override { return common::Utf16ToUtf8(properties_.mstrFont); }
  std::string DBPath() override { return common::Utf16ToUtf8(properties_.mstrDBPath); }
  std::string Password() override { return common::Utf16ToUtf8(properties_.mstrPassword); }

  void PrepareFont(const std::string& font_name) override {
    InOutBstr name(font_name);
    Check(self_.PrepareFont(name.slot()), "PrepareFont");
  }
  std::string BuildAdoConnectString(const std::string& db_file, const std::string& password) override {
    InOutBstr file(db_file), secret(password);
    com::Bstr result;
    Check(self_.BuildAdoConnectString(file.slot(), secret.slot(), result.Out()), "BuildAdoConnectString");
    return com::ToUtf8(result.get());
  }
  std::string PathAddBackslashIfRequired(std::string& folder) override {
    InOutBstr path(folder);
    com::Bstr result;
    Check(self_.PathAddBackslashIfRequired(path.slot(), result.Out()), "PathAddBackslashIfRequired");
    // The callee may have changed its in, out argument, so the text now in the slot is handed back
    // to the caller besides the result.
    folder = path.Utf8();
    return com::ToUtf8(result.get());
  }
  std::string OutputFileBaseName(const std::string& level_abbrev, const std::string& type_abbrev) override {
    InOutBstr level(level_abbrev), type(type_abbrev);
    com::Bstr result;
    Check(self_.OutputFileBaseName(level.slot(), type.slot(), result.Out()), "OutputFileBaseName");
    return com::ToUtf8(result.get());
  }

 private:
  _Tallyra& self_;
  const TallyraProperties& properties_;
};

}  // namespace

void RunReportMethod(_Tallyra& self, const TallyraProperties& properties, const ReportMethodCall& call) {
  OwnInterface object(self, properties);
  // The request points into these optionals, so they are declared outside the ifs and live until
  // MakeReport has returned; an argument that was not passed leaves its optional empty.
  std::optional<VariantArgument> lang_id, component_id, ids;
  ReportRequest request;
  request.kind = call.kind;
  request.level = call.level;
  request.output_path = com::ToUtf8(call.output_path);
  request.analysis_done = call.analysis_done;
  if (call.lang_id) request.lang_id = &lang_id.emplace(call.lang_id, "varLangID");
  if (call.component_id) request.component_id = &component_id.emplace(call.component_id, "varComponentID");
  if (call.ids) request.ids = &ids.emplace(call.ids, "varIDs");
  reporting::AdoDataProvider data;
  // An unavailable report becomes E_NOTIMPL and a level out of range E_INVALIDARG, each with its
  // own message; other exceptions pass on to the caller.
  try {
    MakeReport(object, request, ReportLayouts(), data);
  } catch (const ReportNotAvailable& error) {
    throw com::ComError(E_NOTIMPL, error.what());
  } catch (const LevelOutOfRange& error) {
    throw com::ComError(E_INVALIDARG, error.what());
  }
}

}  // namespace service
