/*
 * Lists the target languages for the current level and embeds the volumes title layout.
 */
#include "rpt_rfq_target_languages.h"

#include "localise.h"
#include "report_font.h"
#include "shared/title_statements.h"
#include "tly_globals.h"

namespace reports::rfq {

void rptRfqTargetLanguages::ActiveReport_ReportStart() {
  const service::TlyGlobals& globals = service::Globals();
  service::ApplyReportFont(*this);
  lblTitle.SetCaption(service::LoadLocalisedString(5823));
  DataControl().SetConnectionString(globals.gstrConnectString);
  // When the level has no statement, the control's existing source is left alone instead of being
  // replaced by an empty one.
  if (auto sql = shared::TargetLanguages(globals, shared::kRfqLevels)) DataControl().SetSource(std::move(*sql));
  rptSub.SetObject(CreateLayout("rptRfqEstimatedVolumesTitle"));
}

void rptRfqTargetLanguages::ActiveReport_ReportEnd() {
  reporting::IgnoreErrors([&] { reporting::ReleaseChild(rptSub); });
}

}  // namespace reports::rfq
