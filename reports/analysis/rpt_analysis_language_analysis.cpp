/*
 * Prepares and formats the language blocks and feeds the nested component report. The child is
 * created once at the start, gets a new statement for each language row, and is released at the
 * end.
 */
#include "rpt_analysis_language_analysis.h"

#include "localise.h"
#include "report_font.h"
#include "shared/block_statements.h"
#include "tly_globals.h"

namespace reports::analysis {
namespace {
constexpr std::int32_t kComponentBlocksTop = 3685;
}

void rptAnalysisLanguageAnalysis::ActiveReport_ReportStart() {
  const service::TlyGlobals& globals = service::Globals();
  service::ApplyReportFont(*this);
  lblLangnameTitle.SetCaption(service::LoadLocalisedString(5876));
  band_table_.SetCaptions(shared::BlockKind::Language);
  DataControl().SetConnectionString(globals.gstrConnectString);
  // When no statement is returned, the data source stays as it was.
  if (auto sql = shared::LanguageRowsOfRequest(globals)) DataControl().SetSource(std::move(*sql));
  rptSub.SetObject(CreateLayout("rptAnalysisComponentAnalysis"));
}

void rptAnalysisLanguageAnalysis::Detail_Format() {
  const shared::NoDataRule rule{.message = shared::kIncompleteAnalysisMessage,
                                .follows_message = &rptSub};
  // The component blocks move to the fixed top only if the rule reports true.
  if (band_table_.ApplyNoDataRule(rule)) rptSub.SetTop(kComponentBlocksTop);
  // Uses the current row's language id, so the child lists just that language's components.
  rptSub.Child().DataControl().SetSource(shared::ComponentRowsOfLanguage(txtLangID.Text()));
}

void rptAnalysisLanguageAnalysis::ActiveReport_ReportEnd() {
  reporting::IgnoreErrors([&] { reporting::ReleaseChild(rptSub); });
}

}  // namespace reports::analysis
