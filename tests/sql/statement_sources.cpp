/*
 * Supplies the statements and request states that the statement tests run on. The ID list and
 * request helpers prepare input for the statement builders. The other two go through the layout
 * registry: one takes a statement out of a stored layout definition, the other creates a layout,
 * runs its start handler on temporarily changed global state and reads the statement from its data
 * control.
 */
#include "statement_sources.h"

#include <memory>
#include <stdexcept>

#include "reporting/layout_registry.h"
#include "request_selection.h"
#include "requests.h"

namespace statement_sources {
namespace {

// The layouts as the component registers them.
const reporting::LayoutRegistry& Layouts() { return service::ReportLayouts(); }

// A layout's start handler, called as the engine calls it.
struct Handlers : reporting::Report {
  // The inherited member has the base class's pointer type, so it can be applied to a Report that
  // is not a Handlers object; none is ever created.
  static void Start(reporting::Report& layout) { (layout.*&Handlers::ActiveReport_ReportStart)(); }
};

}  // namespace

std::string Numbers(const std::vector<std::string>& ids) { return service::BuildIdList(ids, service::IdForm::Number); }

std::string Texts(const std::vector<std::string>& ids) {
  return service::BuildIdList(ids, service::IdForm::TextLiteral);
}

service::TlyGlobals Request(int level, const std::string& id_list, const std::string& lang_id,
                            const std::string& component_id) {
  service::TlyGlobals request;
  request.grlReportLevel = level;
  request.gstrIDList = id_list;
  request.gstrLangID = lang_id;
  request.gstrComponentID = component_id;
  return request;
}

service::TlyGlobals Position(int position, const std::string& lang_id, const std::string& component_id,
                             const std::string& source_language_id) {
  service::TlyGlobals request = Request(0, "", lang_id, component_id);
  request.glngSubReportLevel = position;
  request.gstrSrcLanguageID = source_language_id;
  return request;
}

std::string Stored(std::string_view layout) {
  for (const reporting::SectionDefinition& section : Layouts().Definition(layout).sections) {
    for (const reporting::ControlDefinition& control : section.controls) {
      // The first data control with a statement wins; those with an empty source are passed over.
      if (control.kind == reporting::ControlKind::DataControl && !control.source.empty()) return control.source;
    }
  }
  throw std::logic_error(std::string(layout) + " stores no statement");
}

std::string UnitsInFile(const std::string& lang_id, const std::string& file_id) {
  service::TlyGlobals& globals = service::Globals();
  // The keys reach the start handler through the shared globals, so the whole state is saved here
  // and put back once the handler has run.
  const service::TlyGlobals kept = globals;
  globals.gstrLangID = lang_id;
  globals.gstrFileID = file_id;
  const std::unique_ptr<reporting::Report> layout = Layouts().Create("rptCarxUnitsInFiles");
  Handlers::Start(*layout);
  globals = kept;
  return layout->GetDataControl("DataControl1").Source();
}

}  // namespace statement_sources
