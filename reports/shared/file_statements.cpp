/*
 * Assembles the file statements from three parts in a fixed order: a select list up to the
 * AnalysisData table, the joins with the language and component keys, and the file order. The
 * RIGHT JOIN that opens the second part takes AnalysisData as its left side, so the first part
 * must stand directly before it. Optional conditions go between the keys and the order, and they
 * end in a blank because kFileOrder starts without one.
 */
#include "file_statements.h"

#include "band_totals_sql.h"
#include "sql_splice.h"

namespace reports::shared {
namespace {

// `select` must end so that a column can follow: a keyword with a blank, or a column list with a
// trailing comma.
std::string SelectFileRows(std::string_view select) {
  return std::string(select) +
         "  File.*,"
         "  Languages.*,"
         "  Component.*,"
         "  AnalysisData.*," +
         std::string(BandTotals()) +
         "from "
         "  AnalysisData ";
}

constexpr std::string_view kCarrexUnitColumns =
    "select "
    "  LangCompFile.TransferUnitCount AS Total, "
    "  CInt(LangCompFile.CUProtection) As ProtectionState,  "
    "  CInt(LangCompFile.AdvancedMatching) As MatchingState, ";

std::string JoinsAndKeys(std::string_view lang_id, std::string_view component_id) {
  return "RIGHT JOIN ((Component INNER JOIN File ON Component.ComponentID = File.ComponentId) "
         "INNER JOIN (Languages INNER JOIN LangCompFile ON Languages.LangID = LangCompFile.LangID) "
         "ON File.FileID = LangCompFile.FileID) ON AnalysisData.AnalysisID = LangCompFile.AnalysisID "
         "where "
         "  LangCompFile.IsActive=true and "
         "  Languages.LangID=" +
         service::SpliceLanguageId(lang_id) +
         " and "
         "  Component.ComponentID='" +
         service::DoubleQuotes(component_id) + "' ";
}

// `id_list` brings its own operator, since only a blank separates it from the column name.
std::string SelectedFiles(std::string_view id_list) {
  return "and   File.FileID " + std::string(id_list) + " ";
}

constexpr std::string_view kFileOrder =
    "order by "
    "  Languages.Langname, "
    "  Component.ComponentName, "
    "  File.FileName";

}  // namespace

std::string FileRowsOfComponent(std::string_view lang_id, std::string_view component_id) {
  return SelectFileRows("select ") + JoinsAndKeys(lang_id, component_id) + std::string(kFileOrder);
}

std::string CarrexedFileRowsOfComponent(std::string_view lang_id, std::string_view component_id) {
  return SelectFileRows(kCarrexUnitColumns) + JoinsAndKeys(lang_id, component_id) +
         "AND LangCompFile.Carrexed " + std::string(kFileOrder);
}

// Selects none of the kCarrexUnitColumns, so a statement completed with CarrexedFileRowsL4Rest has
// no Total, ProtectionState or MatchingState column.
std::string FileRowsL4Head() { return SelectFileRows("select distinct "); }

std::string FileRowsL4Rest(std::string_view lang_id, std::string_view component_id,
                           std::string_view id_list) {
  return JoinsAndKeys(lang_id, component_id) + SelectedFiles(id_list) + std::string(kFileOrder);
}

std::string CarrexedFileRowsL4Rest(std::string_view lang_id, std::string_view component_id,
                                   std::string_view id_list) {
  return JoinsAndKeys(lang_id, component_id) + SelectedFiles(id_list) +
         "  AND LangCompFile.Carrexed " + std::string(kFileOrder);
}

}  // namespace reports::shared
