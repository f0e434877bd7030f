/*
 * Formats the file blocks: captions and connection are set at the start, and each row gets its
 * no-data message if needed and a heading of language, component and file name.
 */
#include "rpt_analysis_file_analysis.h"

#include "report_font.h"
#include "shared/file_statements.h"
#include "tly_globals.h"

namespace reports::analysis {

void rptAnalysisFileAnalysis::ActiveReport_ReportStart() {
  const service::TlyGlobals& globals = service::Globals();
  service::ApplyReportFont(*this);
  band_table_.SetCaptions(shared::BlockKind::File);
  DataControl().SetConnectionString(globals.gstrConnectString);
  // At other levels the component report sets the source on this child.
  if (globals.grlReportLevel == 4) {
    DataControl().SetSource(shared::FileRowsL4Head());
    // Reads the head back and appends the rest, so the head must be set first.
    DataControl().SetSource(
        DataControl().Source() +
        shared::FileRowsL4Rest(globals.gstrLangID, globals.gstrComponentID, globals.gstrIDList));
  }
}

void rptAnalysisFileAnalysis::Detail_Format() {
  band_table_.ApplyNoDataRule({.message = shared::kNoAnalysisDataMessage});
  txtLangname.SetText(txtLangname.Text() + " " + txtComponentName.Text() + " " +
                      txtFileName.Text());
}

}  // namespace reports::analysis
