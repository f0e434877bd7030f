/*
 * Lists the target languages for the current report level and embeds the project overview, taking
 * the connection and level from the shared globals.
 */
#include "rpt_analysis_target_languages.h"

#include "localise.h"
#include "report_font.h"
#include "shared/title_statements.h"
#include "tly_globals.h"

namespace reports::analysis {

void rptAnalysisTargetLanguages::ActiveReport_ReportStart() {
  const service::TlyGlobals& globals = service::Globals();
  service::ApplyReportFont(*this);
  lblTitle.SetCaption(service::LoadLocalisedString(5870));
  DataControl().SetConnectionString(globals.gstrConnectString);
  rptSub.SetObject(CreateLayout("rptAnalysisProjectOverview"));
  // An empty optional means no statement for this level; the source already set then stays in
  // force.
  if (auto sql = shared::TargetLanguages(globals, shared::kAnalysisLevels)) DataControl().SetSource(std::move(*sql));
}

void rptAnalysisTargetLanguages::ActiveReport_ReportEnd() {
  reporting::IgnoreErrors([&] { reporting::ReleaseChild(rptSub); });
}

}  // namespace reports::analysis
