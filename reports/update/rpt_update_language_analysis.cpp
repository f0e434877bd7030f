/*
 * Builds one block per target language and nests that language's component blocks and count lines
 * in it. The start handler creates the five children once; the detail handler then publishes the
 * row's language ID and position in the globals and points the component child at that language.
 * The globals carry this state to the children, so they have to be written for every row.
 */
#include "rpt_update_language_analysis.h"

#include <string>

#include "localise.h"
#include "report_font.h"
#include "shared/block_statements.h"
#include "sub_report_position.h"
#include "tly_globals.h"

namespace reports::update {
namespace {
constexpr std::int32_t kComponentBlocksTop = 5669;
}

void rptUpdateLanguageAnalysis::ActiveReport_ReportStart() {
  service::TlyGlobals& globals = service::Globals();
  service::ApplyReportFont(*this);
  globals.glngSubReportLevel = kLanguageRowPosition;
  lblOverallTitle.SetCaption(service::LoadLocalisedString(6313, std::string()));
  lblCarrexTitle.SetCaption(service::LoadLocalisedString(6304));
  lblLangnameTitle.SetCaption(service::LoadLocalisedString(6314));
  band_table_.SetCaptions(shared::BlockKind::Language);
  DataControl().SetConnectionString(globals.gstrConnectString);
  // With no statement for the request the source stays as it was.
  if (auto sql = shared::LanguageRowsOfRequest(globals)) DataControl().SetSource(std::move(*sql));
  rptSub.SetObject(CreateLayout("rptUpdateComponentAnalysis"));
  lblLangnameTitle.SetVisible(globals.gblnAnalysisDone);
  SubReportCounter1.SetObject(CreateLayout("SubReportCounter"));
  SubReport1.SetObject(CreateLayout("rptCarrexWithCUProtection"));
  SubReport2.SetObject(CreateLayout("rptCarrexWithoutCUProtection"));
  SubReport3.SetObject(CreateLayout("rptCarrexFilesNotProcessed"));
}

void rptUpdateLanguageAnalysis::Detail_Format() {
  service::TlyGlobals& globals = service::Globals();
  globals.gstrLangID = txtLangID.Text();
  globals.glngSubReportLevel = kLanguageRowPosition;
  const shared::NoDataRule rule{.message = shared::kIncompleteAnalysisMessage,
                                .analysis_done_takes_part = true,
                                .follows_message = &rptSub};
  // The fixed top is applied only when the rule returns true; otherwise rptSub keeps the position
  // it has.
  if (band_table_.ApplyNoDataRule(rule)) rptSub.SetTop(kComponentBlocksTop);
  // One child layout serves all rows, so its source is replaced per row; without this it would
  // still hold the statement of the previous language.
  rptSub.Child().DataControl().SetSource(shared::ComponentRowsOfLanguage(txtLangID.Text()));
}

void rptUpdateLanguageAnalysis::ActiveReport_ReportEnd() {
  reporting::IgnoreErrors(
      [&] { reporting::ReleaseChild(rptSub); }, [&] { reporting::ReleaseChild(SubReportCounter1); },
      [&] { reporting::ReleaseChild(SubReport1); }, [&] { reporting::ReleaseChild(SubReport2); },
      [&] { reporting::ReleaseChild(SubReport3); });
}

}  // namespace reports::update
