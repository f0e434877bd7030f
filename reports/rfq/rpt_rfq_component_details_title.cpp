/*
 * Prints the details title and hands the child layout a query for the selected components of the
 * language held in the globals.
 */
#include "rpt_rfq_component_details_title.h"

#include "localise.h"
#include "report_font.h"
#include "rfq_statements.h"
#include "tly_globals.h"

namespace reports::rfq {

void rptRfqComponentDetailsTitle::ActiveReport_ReportStart() {
  const service::TlyGlobals& globals = service::Globals();
  service::ApplyReportFont(*this);
  lblTitle.SetCaption(service::LoadLocalisedString(5846));
  rptSub.SetObject(CreateLayout("rptRfqComponentAnalysis"));
  // The child is reachable only once SetObject has installed it, hence this order.
  rptSub.Child().DataControl().SetSource(SelectedComponentRows(globals.gstrLangID, globals.gstrIDList));
}

void rptRfqComponentDetailsTitle::ActiveReport_ReportEnd() {
  reporting::IgnoreErrors([&] { reporting::ReleaseChild(rptSub); });
}

}  // namespace reports::rfq
