/*
 * Heads the update report with the project title and starts the chain of nested layouts: source
 * language, target languages, overview, then language or component blocks.
 */
#include "rpt_update_main.h"

#include "localise.h"
#include "report_font.h"
#include "shared/title_statements.h"
#include "sub_report_position.h"
#include "tly_globals.h"

namespace reports::update {

void rptUpdateMain::ActiveReport_ReportStart() {
  service::Globals().glngSubReportLevel = kProjectOverviewPosition;
  service::ApplyReportFont(*this);
  SetWindowCaption(service::LoadLocalisedString(5089));
  DataControl().SetConnectionString(service::Globals().gstrConnectString);
  DataControl().SetSource(std::string(shared::kProjectRow));
  rptSub.SetObject(CreateLayout("rptUpdateSourceLanguage"));
}

void rptUpdateMain::Detail_Format() {
  // The name is a field of the row, so the caption is built here and not in the start handler.
  lblTitle.SetCaption(service::LoadLocalisedString(6301, txtPrjName.Text()));
}

void rptUpdateMain::ActiveReport_ReportEnd() {
  reporting::IgnoreErrors([&] { reporting::ReleaseChild(rptSub); });
}

}  // namespace reports::update
