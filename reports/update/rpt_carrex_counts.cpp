/*
 * Runs one counting statement and adds its result to a label. The derived classes supply only the
 * kind of count, the label name and the caption's string number.
 */
#include "rpt_carrex_counts.h"

#include "localise.h"
#include "report_font.h"
#include "tly_globals.h"

namespace reports::update {

CarrexCountLayout::CarrexCountLayout(const reporting::LayoutInit& init, CarrexCount count,
                                     std::string_view label, std::int32_t caption)
    : Report(init), count_(count), caption_(caption), label_(GetLabel(label)) {}

void CarrexCountLayout::ActiveReport_ReportStart() {
  const service::TlyGlobals& globals = service::Globals();
  service::ApplyReportFont(*this);
  label_.SetCaption(service::LoadLocalisedString(caption_));
  DataControl().SetConnectionString(globals.gstrConnectString);
  // The statement is fixed here from the shared request state, so the parent has to publish
  // position, language and component before this layout starts.
  DataControl().SetSource(CarrexCountStatement(count_, globals));
}

void CarrexCountLayout::Detail_Format() { label_.SetCaption(label_.Caption() + txtTotal.Text()); }

}  // namespace reports::update
