/*
 * Prints a component's status lines against its file total: GroupHeader1_Format looks the total up
 * for the language and component in the globals, and Detail_Format reads it back from
 * gintComponentFileTotal, so the header must be formatted first.
 */
#include "rpt_status_component.h"

#include "localise.h"
#include "own_lookups.h"
#include "report_font.h"
#include "status_statements.h"
#include "tly_globals.h"

namespace reports::status {

void rptStatusComponent::ActiveReport_ReportStart() {
  service::ApplyReportFont(*this);
  status_line_.SetOfCaption(5866);
  lblFiles.SetCaption(" " + service::LoadLocalisedString(5867));  // no blank after the unit
  DataControl().SetConnectionString(service::Globals().gstrConnectString);
}

void rptStatusComponent::GroupHeader1_Format() {
  service::TlyGlobals& globals = service::Globals();
  // Without a result, gintComponentFileTotal keeps its earlier value.
  if (const auto total = service::FirstTotNum(globals.gstrConnectString,
                                              ComponentFileTotal(globals.gstrLangID, globals.gstrComponentID)))
    globals.gintComponentFileTotal = *total;
}

void rptStatusComponent::Detail_Format() {
  status_line_.Show(service::Globals().gintComponentFileTotal, lblFiles);
}

}  // namespace reports::status
