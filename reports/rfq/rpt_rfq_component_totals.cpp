#include "rpt_rfq_component_totals.h"

#include "localise.h"
#include "report_font.h"
#include "rfq_statements.h"
#include "tly_globals.h"

namespace reports::rfq {

void rptRfqComponentTotals::ActiveReport_ReportStart() {
  const service::TlyGlobals& globals = service::Globals();
  service::ApplyReportFont(*this);
  lblTitle.SetCaption(service::LoadLocalisedString(5847));
  lines_.SetCaptions();
  DataControl().SetConnectionString(globals.gstrConnectString);
  // The totals of exactly the blocks that the component details below print, not the stored
  // sums over every language component of the project.
  DataControl().SetSource(SelectedComponentTotals(globals.gstrLangID, globals.gstrIDList));
  rptSub.SetObject(CreateLayout("rptRfqComponentDetailsTitle"));
}

void rptRfqComponentTotals::Detail_Format() { lblBlankLine.SetVisible(lines_.ApplyNoDataRule()); }

void rptRfqComponentTotals::ActiveReport_ReportEnd() {
  reporting::IgnoreErrors([&] { reporting::ReleaseChild(rptSub); });
}

}  // namespace reports::rfq
