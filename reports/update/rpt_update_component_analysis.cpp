/*
 * Prints one block per component of the request, with its analysis table, settings, Carrex counts
 * and file blocks. The start handler creates the nested layouts, and each row publishes its
 * position and component ID in the shared globals, from which the count layouts build their
 * statements. The row handler then decides between table and message, and gives the file blocks
 * their rows.
 */
#include "rpt_update_component_analysis.h"

#include "report_font.h"
#include "shared/block_statements.h"
#include "shared/file_statements.h"
#include "sub_report_position.h"
#include "tly_globals.h"

namespace reports::update {
namespace {
// The file blocks start this far below the spacer line under the table.
constexpr std::int32_t kFileBlocksBelowBlankLine = 20;
}  // namespace

void rptUpdateComponentAnalysis::ActiveReport_ReportStart() {
  service::TlyGlobals& globals = service::Globals();
  // Tells the count layouts to count by component rather than by language or project.
  globals.glngSubReportLevel = kComponentRowPosition;
  service::ApplyReportFont(*this);
  settings_.SetCaptions();
  band_table_.SetCaptions(shared::BlockKind::Component);
  DataControl().SetConnectionString(globals.gstrConnectString);
  if (auto sql = shared::ComponentRowsOfRequest(globals)) DataControl().SetSource(std::move(*sql));
  rptSub.SetObject(CreateLayout("rptUpdateFileAnalysis"));
  SubReportCounter1.SetObject(CreateLayout("SubReportCounter"));
  SubReport1.SetObject(CreateLayout("rptCarrexWithCUProtection"));
  SubReport2.SetObject(CreateLayout("rptCarrexWithoutCUProtection"));
  SubReport3.SetObject(CreateLayout("rptCarrexFilesNotProcessed"));
}

void rptUpdateComponentAnalysis::Detail_Format() {
  service::TlyGlobals& globals = service::Globals();
  // Set again for each row because the position is shared by the whole report and doesn't belong
  // to this layout.
  globals.glngSubReportLevel = kComponentRowPosition;
  globals.gstrComponentID = txtComponentID.Text();
  // Measured from the spacer line on every row, so a shift made for an earlier row doesn't carry
  // over.
  const std::int32_t file_blocks_top = band_table_.lblBlankLine.Top() + kFileBlocksBelowBlankLine;
  rptSub.SetTop(file_blocks_top);
  const shared::NoDataRule rule{.message = shared::kIncompleteAnalysisMessage,
                                .analysis_done_takes_part = true,
                                .follows_message = &rptSub};
  // The rule is handed rptSub as the control that follows the message, so its position may differ
  // afterwards.
  if (band_table_.ApplyNoDataRule(rule)) {
    settings_.SetVisible(true);
  } else if (!globals.gblnAnalysisDone) {
    settings_.SetVisible(false);
  }
  // Overwrites the name with language and component, as in "German Setup"; lookups below therefore
  // use txtComponentID.
  txtComponentName.SetText(txtLangname.Text() + " " + txtComponentName.Text());
  settings_.Show();
  // Level 4 prints no table, and the file blocks get no statement from here; every other level
  // lists the carrexed files of this component.
  if (globals.grlReportLevel != 4) {
    rptSub.Child().DataControl().SetSource(
        shared::CarrexedFileRowsOfComponent(txtLangID.Text(), txtComponentID.Text()));
  } else {
    band_table_.Hide();
    // Puts the file blocks back at the computed top, whatever the steps above did to it.
    rptSub.SetTop(file_blocks_top);
  }
}

void rptUpdateComponentAnalysis::ActiveReport_ReportEnd() {
  reporting::IgnoreErrors(
      [&] { reporting::ReleaseChild(rptSub); }, [&] { reporting::ReleaseChild(SubReportCounter1); },
      [&] { reporting::ReleaseChild(SubReport1); }, [&] { reporting::ReleaseChild(SubReport2); },
      [&] { reporting::ReleaseChild(SubReport3); });
}

}  // namespace reports::update
