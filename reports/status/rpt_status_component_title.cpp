/*
 * Prints a component's title and hands its row to one rptStatusComponent child, created at report
 * start, whose statement is rewritten for the row.
 */
#include "rpt_status_component_title.h"

#include "localise.h"
#include "report_font.h"
#include "status_statements.h"
#include "tly_globals.h"

namespace reports::status {

void rptStatusComponentTitle::ActiveReport_ReportStart() {
  service::ApplyReportFont(*this);
  lblTitle.SetCaption(service::LoadLocalisedString(5865));
  DataControl().SetConnectionString(service::Globals().gstrConnectString);
  rptSub.SetObject(CreateLayout("rptStatusComponent"));
}

void rptStatusComponentTitle::Detail_Format() {
  txtComponentName.SetText(txtLangname.Text() + " " + txtComponentName.Text());
  // Must be set before the child runs: its group header reads gstrComponentID to look up the file
  // total.
  service::Globals().gstrComponentID = txtComponentID.Text();
  rptSub.Child().DataControl().SetSource(StatusOfComponent(txtLangID.Text(), txtComponentID.Text()));
}

void rptStatusComponentTitle::ActiveReport_ReportEnd() {
  reporting::IgnoreErrors([&] { reporting::ReleaseChild(rptSub); });
}

}  // namespace reports::status
