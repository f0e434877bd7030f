/*
 * Prints one block per Carrexed language file from rows that carry language, component and file
 * names. The start handler settles what depends on the report level; the detail handler fills in
 * each row and publishes its file ID in the globals. At level 4 a child layout prints the unit
 * lines instead of this report's three titles.
 */
#include "rpt_update_file_analysis.h"

#include "localise.h"
#include "report_font.h"
#include "shared/file_statements.h"
#include "sub_report_position.h"
#include "tly_globals.h"

namespace reports::update {

void rptUpdateFileAnalysis::ActiveReport_ReportStart() {
  service::TlyGlobals& globals = service::Globals();
  globals.glngSubReportLevel = kFileRowPosition;
  service::ApplyReportFont(*this);
  lblCarrexTitle.SetCaption(service::LoadLocalisedString(6304));
  lblAnalysisTitle.SetCaption(service::LoadLocalisedString(6314));
  band_table_.SetCaptions(shared::BlockKind::File);
  DataControl().SetConnectionString(globals.gstrConnectString);
  const bool file_level = globals.grlReportLevel == 4;
  if (file_level) {
    DataControl().SetSource(shared::FileRowsL4Head());
    // The head alone is not a whole statement: the rest, with the IDs from the globals, is
    // appended to the source just set, so the two calls must keep this order.
    DataControl().SetSource(DataControl().Source() + shared::CarrexedFileRowsL4Rest(globals.gstrLangID,
                                                                                   globals.gstrComponentID,
                                                                                   globals.gstrIDList));
  }
  lblAnalysisTitle.SetVisible(globals.gblnAnalysisDone);
  if (file_level) SubReport1.SetObject(CreateLayout("rptCarxUnitsInFiles"));
  // At file level the child prints the unit lines; the rows' statement has no unit columns.
  lblTitle1.SetVisible(!file_level);
  lblTitle2.SetVisible(lblTitle1.Visible());
  lblTitle3.SetVisible(lblTitle1.Visible());
}

void rptUpdateFileAnalysis::Detail_Format() {
  service::TlyGlobals& globals = service::Globals();
  // Written again for every row, because other blocks write their own position to the same global.
  globals.glngSubReportLevel = kFileRowPosition;
  globals.gstrFileID = txtFileId.Text();
  unit_lines_.SetCaptions();
  unit_lines_.AppendValues(txtTotal.Text(), txtProtectionState.Text(), txtMatchingState.Text());
  band_table_.ApplyNoDataRule({.message = shared::kNoAnalysisDataMessage, .analysis_done_takes_part = true});
  // A row with German, Setup and main.rc reads "German Setup main.rc".
  txtLangname.SetText(txtLangname.Text() + " " + txtComponentName.Text() + " " + txtFileName.Text());
}

void rptUpdateFileAnalysis::ActiveReport_ReportEnd() {
  // Only level 4 gives SubReport1 a child in the start handler, so at other levels there is
  // nothing to release.
  if (service::Globals().grlReportLevel != 4) return;
  reporting::IgnoreErrors([&] { reporting::ReleaseChild(SubReport1); });
}

}  // namespace reports::update
