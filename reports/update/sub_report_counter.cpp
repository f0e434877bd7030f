/*
 * Prints one labelled count under a language or component row. The parent block has to write
 * glngSubReportLevel first, since this layout only reads it to choose its label.
 */
#include "sub_report_counter.h"

#include "carrex_count_statements.h"
#include "localise.h"
#include "report_font.h"
#include "sub_report_position.h"
#include "tly_globals.h"

namespace reports::update {

void SubReportCounter::ActiveReport_ReportStart() {
  const service::TlyGlobals& globals = service::Globals();
  service::ApplyReportFont(*this);
  DataControl().SetConnectionString(globals.gstrConnectString);
  if (auto sql = ItemCountStatement(globals)) DataControl().SetSource(std::move(*sql));
}

void SubReportCounter::Detail_Format() {
  const std::int32_t position = service::Globals().glngSubReportLevel;
  if (position == kLanguageRowPosition) lblCount.SetCaption(service::LoadLocalisedString(6318));
  if (position == kComponentRowPosition) lblCount.SetCaption(service::LoadLocalisedString(458));
  // For language and component rows the label was reloaded just above, so a new count replaces the
  // old one instead of piling up behind it.
  lblCount.SetCaption(lblCount.Caption() + txtCount.Text());
}

}  // namespace reports::update
