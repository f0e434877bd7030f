/*
 * Shows the Carrex unit lines for a single file in a single language. The start handler sets the
 * captions and the query, and the row handler adds the values.
 */
#include "rpt_carx_units_in_files.h"

#include "report_font.h"
#include "sql_splice.h"
#include "tly_globals.h"

namespace reports::update {

void rptCarxUnitsInFiles::ActiveReport_ReportStart() {
  const service::TlyGlobals& globals = service::Globals();
  service::ApplyReportFont(*this);
  // Once per run is enough as long as the query finds one row for the language and file; a second
  // row would be appended to the first.
  unit_lines_.SetCaptions();
  reporting::DataControl& data = GetDataControl("DataControl1");
  data.SetConnectionString(globals.gstrConnectString);
  // gstrLangID and gstrFileID are read now, so both must already name the file row being printed.
  data.SetSource("SELECT TransferUnitCount AS Total, "
                 "       CInt(CUProtection) As ProtectionState,  "
                 "       CInt(AdvancedMatching) As MatchingState "
                 "FROM   LangCompFile "
                 "WHERE  LangID = " +
                 service::SpliceLanguageId(globals.gstrLangID) + " " + "AND    FileId = '" +
                 service::DoubleQuotes(globals.gstrFileID) + "' ");
}

void rptCarxUnitsInFiles::Detail_Format() {
  unit_lines_.AppendValues(txtTotal.Text(), txtProtectionState.Text(), txtMatchingState.Text());
}

}  // namespace reports::update
