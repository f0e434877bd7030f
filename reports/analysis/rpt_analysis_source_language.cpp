/*
 * Prints the source language row and embeds the target language list. While formatting the row it
 * copies the language ID into the shared globals, which later decide between word and character
 * wording.
 */
#include "rpt_analysis_source_language.h"

#include "localise.h"
#include "report_font.h"
#include "shared/title_statements.h"
#include "tly_globals.h"

namespace reports::analysis {

void rptAnalysisSourceLanguage::ActiveReport_ReportStart() {
  service::ApplyReportFont(*this);
  lblTitle.SetCaption(service::LoadLocalisedString(5869));
  DataControl().SetConnectionString(service::Globals().gstrConnectString);
  rptSub.SetObject(CreateLayout("rptAnalysisTargetLanguages"));
  DataControl().SetSource(std::string(shared::kSourceLanguageRow));
}

void rptAnalysisSourceLanguage::Detail_Format() {
  // Has to be stored before a band table sets its captions, because the table reads it there.
  service::Globals().gstrSrcLanguageID = txtSrcLanguageID.Text();
}

void rptAnalysisSourceLanguage::ActiveReport_ReportEnd() {
  reporting::IgnoreErrors([&] { reporting::ReleaseChild(rptSub); });
}

}  // namespace reports::analysis
