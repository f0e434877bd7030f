/*
 * Prints the count lines for the whole project and nests the blocks that follow them. The start
 * handler picks captions, statement and child layout by report level; the detail handler then
 * appends the row's number to the caption chosen there, so the start handler has to run first. The
 * project position is published before the count layouts are attached, as they read it to know
 * where they stand.
 */
#include "rpt_update_project_overview.h"

#include "localise.h"
#include "report_font.h"
#include "shared/title_statements.h"
#include "sub_report_position.h"
#include "tly_globals.h"

namespace reports::update {

void rptUpdateProjectOverview::ActiveReport_ReportStart() {
  service::TlyGlobals& globals = service::Globals();
  globals.glngSubReportLevel = kProjectOverviewPosition;
  service::ApplyReportFont(*this);
  lblTitleInUpdateReport.SetCaption(service::LoadLocalisedString(6304));
  lblNumTargetLanguages.SetCaption(service::LoadLocalisedString(5872));
  // Levels 1 and 2 keep the caption set above; levels 3 and 4 each replace it with their own.
  if (globals.grlReportLevel == 3) lblNumTargetLanguages.SetCaption(service::LoadLocalisedString(5873));
  if (globals.grlReportLevel == 4) lblNumTargetLanguages.SetCaption(service::LoadLocalisedString(5874));
  dlblFilesInReport.SetCaption(service::LoadLocalisedString(5875));
  DataControl().SetConnectionString(globals.gstrConnectString);
  if (auto sql = shared::OverviewCount(globals, shared::kUpdateLevels)) DataControl().SetSource(std::move(*sql));
  // Levels 3 and 4 skip the language blocks and go straight to components.
  const bool language_blocks = globals.grlReportLevel == 1 || globals.grlReportLevel == 2;
  rptSub.SetObject(CreateLayout(language_blocks ? "rptUpdateLanguageAnalysis" : "rptUpdateComponentAnalysis"));
  SubReport1.SetObject(CreateLayout("rptCarrexWithCUProtection"));
  SubReport2.SetObject(CreateLayout("rptCarrexWithoutCUProtection"));
  SubReport3.SetObject(CreateLayout("rptCarrexFilesNotProcessed"));
}

void rptUpdateProjectOverview::GroupHeader1_Format() {
  lblTitleInUpdateReport.SetVisible(service::Globals().grlReportLevel == 1);
}

void rptUpdateProjectOverview::Detail_Format() {
  const service::TlyGlobals& globals = service::Globals();
  // Adds to the caption in place: "Languages:" and a count of 3 become "Languages:  3".
  lblNumTargetLanguages.SetCaption(lblNumTargetLanguages.Caption() + "  " + txtNumLanguages.Text());
  if (globals.grlReportLevel == 4) {
    dlblFilesInReport.SetVisible(true);
    dlblFilesInReport.SetCaption(dlblFilesInReport.Caption() + "  " + globals.gstrFilesInReport);
  }
}

void rptUpdateProjectOverview::ActiveReport_ReportEnd() {
  reporting::IgnoreErrors([&] { reporting::ReleaseChild(rptSub); }, [&] { reporting::ReleaseChild(SubReport1); },
                          [&] { reporting::ReleaseChild(SubReport2); }, [&] { reporting::ReleaseChild(SubReport3); });
}

}  // namespace reports::update
