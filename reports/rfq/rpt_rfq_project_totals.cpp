/*
 * Chooses what follows the totals title. Level 1 prints the count line and all languages, level 2
 * only the selected languages, and level 3 component totals or details.
 */
#include "rpt_rfq_project_totals.h"

#include "localise.h"
#include "report_font.h"
#include "rfq_statements.h"
#include "shared/title_statements.h"
#include "tly_globals.h"

namespace reports::rfq {

void rptRfqProjectTotals::ActiveReport_ReportStart() {
  const service::TlyGlobals& globals = service::Globals();
  service::ApplyReportFont(*this);
  lblTitleInRFQReport.SetCaption(service::LoadLocalisedString(5825));
  lblNumTargetLanguages.SetCaption(service::LoadLocalisedString(5826));
  DataControl().SetConnectionString(globals.gstrConnectString);
  // The count line prints at project level only.
  const bool project_level = globals.grlReportLevel == 1;
  GetSection("Detail").SetVisible(project_level);
  // The optional is dereferenced unchecked, which relies on OverviewCount having a statement for
  // level 1.
  if (project_level) DataControl().SetSource(*shared::OverviewCount(globals, shared::kRfqLevels));

  if (globals.grlReportLevel == 3) {
    // An absent collection counts as zero. Totals appear from two components up; with one they
    // would only repeat its details.
    const std::size_t selected = globals.gcolSelectedIDs ? globals.gcolSelectedIDs->size() : 0;
    rptSub.SetObject(CreateLayout(selected > 1 ? "rptRfqComponentTotals" : "rptRfqComponentDetailsTitle"));
    return;
  }
  // The language layout sets its own connection but no statement, so it must get one here.
  rptSub.SetObject(CreateLayout("rptRfqLanguageAnalysis"));
  rptSub.Child().DataControl().SetSource(globals.grlReportLevel == 2 ? LanguageRows(globals.gstrIDList)
                                                                    : LanguageRows());
}

void rptRfqProjectTotals::ActiveReport_ReportEnd() {
  reporting::IgnoreErrors([&] { reporting::ReleaseChild(rptSub); });
}

}  // namespace reports::rfq
