/*
 * Prints the source language row, embeds the target language list and publishes the row's language
 * ID through the shared globals.
 */
#include "rpt_rfq_source_language.h"

#include "localise.h"
#include "report_font.h"
#include "shared/title_statements.h"
#include "tly_globals.h"

namespace reports::rfq {

void rptRfqSourceLanguage::ActiveReport_ReportStart() {
  service::ApplyReportFont(*this);
  lblTitle.SetCaption(service::LoadLocalisedString(5822));
  DataControl().SetConnectionString(service::Globals().gstrConnectString);
  DataControl().SetSource(std::string(shared::kSourceLanguageRow));
  rptSub.SetObject(CreateLayout("rptRfqTargetLanguages"));
}

void rptRfqSourceLanguage::Detail_Format() {
  // The word lines read this ID when they set their captions, so it must be stored before those
  // layouts start.
  service::Globals().gstrSrcLanguageID = txtSrcLanguageID.Text();
}

void rptRfqSourceLanguage::ActiveReport_ReportEnd() {
  reporting::IgnoreErrors([&] { reporting::ReleaseChild(rptSub); });
}

}  // namespace reports::rfq
