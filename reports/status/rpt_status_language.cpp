/*
 * Prints the status groups of one language as text lines. The rows come from the statement
 * rptStatusLanguageTitle sets for each language; the group header fetches the total that each row
 * is measured against.
 */
#include "rpt_status_language.h"

#include "localise.h"
#include "own_lookups.h"
#include "report_font.h"
#include "status_statements.h"
#include "tly_globals.h"

namespace reports::status {

void rptStatusLanguage::ActiveReport_ReportStart() {
  service::ApplyReportFont(*this);
  status_line_.SetOfCaption(5863);
  lblComponents.SetCaption(Padded(service::LoadLocalisedString(5864)));
  DataControl().SetConnectionString(service::Globals().gstrConnectString);
}

void rptStatusLanguage::GroupHeader1_Format() {
  service::TlyGlobals& globals = service::Globals();
  // Reads the language that rptStatusLanguageTitle publishes in gstrLangID; without a result the
  // total is left as it was.
  if (const auto total = service::FirstTotNum(globals.gstrConnectString, LanguageComponentTotal(globals.gstrLangID)))
    globals.gintLangComponentTotal = *total;
}

void rptStatusLanguage::Detail_Format() {
  status_line_.Show(service::Globals().gintLangComponentTotal, lblComponents);
}

}  // namespace reports::status
