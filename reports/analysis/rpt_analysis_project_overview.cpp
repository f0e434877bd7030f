/*
 * Prints a count line worded by report level and embeds the language or component blocks beneath
 * it. The start step loads captions from numbered strings and takes the connection, the level and
 * the statement from the shared globals. The detail step then uses those captions as prefixes, so
 * it depends on the start step having run.
 */
#include "rpt_analysis_project_overview.h"

#include "localise.h"
#include "report_font.h"
#include "shared/title_statements.h"
#include "tly_globals.h"

namespace reports::analysis {

void rptAnalysisProjectOverview::ActiveReport_ReportStart() {
  const service::TlyGlobals& globals = service::Globals();
  service::ApplyReportFont(*this);
  lblTitleInAnalysisReport.SetCaption(service::LoadLocalisedString(5871));
  lblNumTargetLanguages.SetCaption(service::LoadLocalisedString(5872));
  lblNumComponentsInReport.SetCaption(service::LoadLocalisedString(5873));
  lblNumFilesInReport.SetCaption(service::LoadLocalisedString(5874));
  lblFilesInReport.SetCaption(service::LoadLocalisedString(5875));
  DataControl().SetConnectionString(globals.gstrConnectString);
  // Without a statement for the level, the data control keeps the source it already has.
  if (auto sql = shared::OverviewCount(globals, shared::kAnalysisLevels)) DataControl().SetSource(std::move(*sql));
  // Levels 1 and 2 get language blocks; 3, 4 and every other value get component blocks.
  const bool language_blocks = globals.grlReportLevel == 1 || globals.grlReportLevel == 2;
  rptSub.SetObject(CreateLayout(language_blocks ? "rptAnalysisLanguageAnalysis"
                                                : "rptAnalysisComponentAnalysis"));
}

void rptAnalysisProjectOverview::GroupHeader1_Format() {
  lblTitleInAnalysisReport.SetVisible(service::Globals().grlReportLevel == 1);
}

void rptAnalysisProjectOverview::Detail_Format() {
  const service::TlyGlobals& globals = service::Globals();
  // Hidden first, so that only the level 4 case shows it.
  lblFilesInReport.SetVisible(false);
  switch (globals.grlReportLevel) {
    case 1:
    case 2:
      // The bound text is the bare count: caption "Languages: " and text "3" print as "Languages:
      // 3".
      txtNumLanguages.SetText(lblNumTargetLanguages.Caption() + txtNumLanguages.Text());
      break;
    case 3:
      txtNumLanguages.SetText(lblNumComponentsInReport.Caption() + txtNumLanguages.Text());
      break;
    case 4:
      txtNumLanguages.SetText(lblNumFilesInReport.Caption() + txtNumLanguages.Text());
      lblFilesInReport.SetVisible(true);
      dlblFilesInReport.SetVisible(true);
      dlblFilesInReport.SetCaption(dlblFilesInReport.Caption() + globals.gstrFilesInReport);
      break;
    default:
      break;
  }
}

void rptAnalysisProjectOverview::ActiveReport_ReportEnd() {
  reporting::IgnoreErrors([&] { reporting::ReleaseChild(rptSub); });
}

}  // namespace reports::analysis
