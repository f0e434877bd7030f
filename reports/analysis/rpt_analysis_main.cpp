/*
 * Starts the analysis report: sets its title, window caption and project row, and attaches the
 * source language report as its child.
 */
#include "rpt_analysis_main.h"

#include "localise.h"
#include "report_font.h"
#include "shared/title_statements.h"
#include "tly_globals.h"

namespace reports::analysis {

void rptAnalysisMain::ActiveReport_ReportStart() {
  service::ApplyReportFont(*this);
  lblTitle.SetCaption(service::LoadLocalisedString(5868));
  DataControl().SetConnectionString(service::Globals().gstrConnectString);
  DataControl().SetSource(std::string(shared::kProjectRow));
  rptSub.SetObject(CreateLayout("rptAnalysisSourceLanguage"));
  SetWindowCaption(service::LoadLocalisedString(5075));
}

void rptAnalysisMain::ActiveReport_ReportEnd() {
  // Errors while releasing the child are swallowed, so they cannot disturb the end of the report.
  reporting::IgnoreErrors([&] { reporting::ReleaseChild(rptSub); });
}

}  // namespace reports::analysis
