/*
 * Lists the target languages of the request below their title and nests the project overview under
 * the list. The start handler does all the setup; the rows need no detail handler.
 */
#include "rpt_update_target_languages.h"

#include "localise.h"
#include "report_font.h"
#include "shared/title_statements.h"
#include "sub_report_position.h"
#include "tly_globals.h"

namespace reports::update {

void rptUpdateTargetLanguages::ActiveReport_ReportStart() {
  service::TlyGlobals& globals = service::Globals();
  globals.glngSubReportLevel = kProjectOverviewPosition;
  service::ApplyReportFont(*this);
  lblTitle.SetCaption(service::LoadLocalisedString(5870));
  DataControl().SetConnectionString(globals.gstrConnectString);
  rptSub.SetObject(CreateLayout("rptUpdateProjectOverview"));
  // The statement is optional; without one no source is set here.
  if (auto sql = shared::TargetLanguages(globals, shared::kUpdateLevels)) DataControl().SetSource(std::move(*sql));
}

void rptUpdateTargetLanguages::ActiveReport_ReportEnd() {
  reporting::IgnoreErrors([&] { reporting::ReleaseChild(rptSub); });
}

}  // namespace reports::update
