/*
 * Prints one component's heading and word lines, with a blank line only when the row has data.
 */
#include "rpt_rfq_component_analysis.h"

#include "report_font.h"
#include "tly_globals.h"

namespace reports::rfq {

void rptRfqComponentAnalysis::ActiveReport_ReportStart() {
  service::ApplyReportFont(*this);
  lines_.SetCaptions();
  DataControl().SetConnectionString(service::Globals().gstrConnectString);
}

void rptRfqComponentAnalysis::Detail_Format() {
  // Overwrites the bound name in place: "German" and "Manual" become "German Manual".
  txtComponentName.SetText(txtLangname.Text() + " " + txtComponentName.Text());
  lblBlankLine.SetVisible(lines_.ApplyNoDataRule());
}

}  // namespace reports::rfq
