/*
 * Prints a title from a numbered string and embeds the project totals; it sets no data source, and
 * releases the child at the end.
 */
#include "rpt_rfq_estimated_volumes_title.h"

#include "localise.h"
#include "report_font.h"

namespace reports::rfq {

void rptRfqEstimatedVolumesTitle::ActiveReport_ReportStart() {
  service::ApplyReportFont(*this);
  lblTitle.SetCaption(service::LoadLocalisedString(5824));
  rptSub.SetObject(CreateLayout("rptRfqProjectTotals"));
}

void rptRfqEstimatedVolumesTitle::ActiveReport_ReportEnd() {
  reporting::IgnoreErrors([&] { reporting::ReleaseChild(rptSub); });
}

}  // namespace reports::rfq
