/*
 * Starts the RFQ report: it loads the project row for the title line, embeds the source language
 * layout, from which the rest of the chain hangs, and sets the window caption from a numbered
 * string.
 */
#include "rpt_rfq_main.h"

#include "localise.h"
#include "report_font.h"
#include "shared/title_statements.h"
#include "tly_globals.h"

namespace reports::rfq {

void rptRfqMain::ActiveReport_ReportStart() {
  service::ApplyReportFont(*this);
  lblTitle.SetCaption(service::LoadLocalisedString(5821));
  DataControl().SetConnectionString(service::Globals().gstrConnectString);
  DataControl().SetSource(std::string(shared::kProjectRow));
  rptSub.SetObject(CreateLayout("rptRfqSourceLanguage"));
  SetWindowCaption(service::LoadLocalisedString(5076));
}

void rptRfqMain::ActiveReport_ReportEnd() {
  reporting::IgnoreErrors([&] { reporting::ReleaseChild(rptSub); });
}

}  // namespace reports::rfq
