/*
 * Prepares and formats the component blocks and feeds the nested file report. The start handler
 * sets captions, connection and rows and creates the child; the detail handler then gives that
 * child the rows of the current component, and the end handler releases it.
 */
#include "rpt_analysis_component_analysis.h"

#include "localise.h"
#include "report_font.h"
#include "shared/block_statements.h"
#include "shared/file_statements.h"
#include "tly_globals.h"

namespace reports::analysis {
namespace {

constexpr std::int32_t kFileBlocksTop = 7654;
constexpr std::int32_t kFileBlocksTopAtFileLevel = 4152;

}  // namespace

void rptAnalysisComponentAnalysis::ActiveReport_ReportStart() {
  const service::TlyGlobals& globals = service::Globals();
  service::ApplyReportFont(*this);
  settings_.SetCaptions();
  band_table_.SetCaptions(shared::BlockKind::Component);
  DataControl().SetConnectionString(globals.gstrConnectString);
  // Without a statement the source is left alone; the language report sets it on this report for
  // each of its rows.
  if (auto sql = shared::ComponentRowsOfRequest(globals)) DataControl().SetSource(std::move(*sql));
  rptSub.SetObject(CreateLayout("rptAnalysisFileAnalysis"));
}

void rptAnalysisComponentAnalysis::Detail_Format() {
  const shared::NoDataRule rule{.message = shared::kIncompleteAnalysisMessage,
                                .follows_message = &rptSub};
  if (band_table_.ApplyNoDataRule(rule)) rptSub.SetTop(kFileBlocksTop);
  // The joined heading replaces the bare component name, so repeating this step on one row would
  // add the language name twice.
  txtComponentName.SetText(txtLangname.Text() + " " + txtComponentName.Text());
  settings_.Show();
  // At level 4 the file report chooses its own rows from the selected ids when it starts.
  if (service::Globals().grlReportLevel != 4) {
    rptSub.Child().DataControl().SetSource(
        shared::FileRowsOfComponent(txtLangID.Text(), txtComponentID.Text()));
  } else {
    band_table_.Hide();
    // Must come after the no-data rule above, which may have set another top.
    rptSub.SetTop(kFileBlocksTopAtFileLevel);
  }
}

void rptAnalysisComponentAnalysis::ActiveReport_ReportEnd() {
  reporting::IgnoreErrors([&] { reporting::ReleaseChild(rptSub); });
}

}  // namespace reports::analysis
