/*
 * Sets the report's title and window caption, runs over the rows of MainProject and nests
 * rptStatusOverall, which in turn nests the language blocks; the nested layout is released when
 * the run ends.
 */
#include "rpt_status_main.h"

#include "localise.h"
#include "report_font.h"
#include "tly_globals.h"

namespace reports::status {

void rptStatusMain::ActiveReport_ReportStart() {
  service::ApplyReportFont(*this);
  lblTitle.SetCaption(service::LoadLocalisedString(5858));
  SetWindowCaption(service::LoadLocalisedString(5077));
  DataControl().SetSource("select * from MainProject");
  DataControl().SetConnectionString(service::Globals().gstrConnectString);
  rptSub.SetObject(CreateLayout("rptStatusOverall"));
}

void rptStatusMain::ActiveReport_ReportEnd() {
  reporting::IgnoreErrors([&] { reporting::ReleaseChild(rptSub); });
}

}  // namespace reports::status
