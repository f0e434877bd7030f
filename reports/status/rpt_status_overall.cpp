/*
 * Prints the summary lines of the status report and nests the language blocks. The request's level
 * in grlReportLevel steers all of it: which rows are read, which title shows, and which total and
 * unit complete a line.
 */
#include "rpt_status_overall.h"

#include "localise.h"
#include "report_font.h"
#include "status_statements.h"
#include "tly_globals.h"

namespace reports::status {

void rptStatusOverall::ActiveReport_ReportStart() {
  const service::TlyGlobals& globals = service::Globals();
  service::ApplyReportFont(*this);
  lblTitleProject.SetCaption(service::LoadLocalisedString(5859));
  lblTitleLanguage.SetCaption(service::LoadLocalisedString(5860));
  lblTitleComponent.SetCaption(service::LoadLocalisedString(5861));
  status_line_.SetOfCaption(5863);
  lblComponents.SetCaption(Padded(service::LoadLocalisedString(5864)));
  lblLanguages.SetCaption(Padded(service::LoadLocalisedString(5986)));
  DataControl().SetConnectionString(globals.gstrConnectString);
  rptSub.SetObject(CreateLayout("rptStatusLanguageTitle"));
  // Read at the start, while gstrLangID still holds the request's language; the rows of
  // rptStatusLanguageTitle write to it later.
  if (auto sql = StatusOverall(globals)) DataControl().SetSource(std::move(*sql));
}

void rptStatusOverall::GroupHeader1_Format() {
  // Only shows a title and hides none, so the other two keep the visibility the layout gives them.
  switch (service::Globals().grlReportLevel) {
    case 1:
      lblTitleProject.SetVisible(true);
      break;
    case 2:
      lblTitleLanguage.SetVisible(true);
      break;
    case 3:
      lblTitleComponent.SetVisible(true);
      break;
    default:
      break;
  }
}

void rptStatusOverall::Detail_Format() {
  const service::TlyGlobals& globals = service::Globals();
  // Level 3 groups component rows and the other levels group languages, so total and unit have to
  // switch together.
  if (globals.grlReportLevel == 3) {
    status_line_.Show(globals.gintComponentCount, lblComponents);
  } else {
    status_line_.Show(globals.gintLanguageCount, lblLanguages);
  }
}

void rptStatusOverall::ActiveReport_ReportEnd() {
  reporting::IgnoreErrors([&] { reporting::ReleaseChild(rptSub); });
}

}  // namespace reports::status
