/*
 * Builds the SQL text for the file rows from two shared parts: the column list up to the
 * AnalysisData table, and the joins, keys and order after it. FileRowsOfComponent joins them
 * itself; at file level the caller must put FileRowsL4Rest directly after FileRowsL4Head.
 */
#include "file_statements.h"

#include "shared/band_totals_sql.h"
#include "sql_splice.h"

namespace reports::analysis {
namespace {

std::string SelectFileRows(std::string_view select) {
  // BandTotals stands between a comma and "from", so its text must supply a column and end in
  // white space.
  return std::string(select) +
         "  File.*,"
         "  Languages.*,"
         "  Component.*,"
         "  AnalysisData.*," +
         std::string(shared::BandTotals()) +
         "from "
         "  AnalysisData ";
}

std::string JoinsAndKeys(std::string_view lang_id, std::string_view component_id) {
  // The right join keeps language files that have no analysis record. The conditions test only
  // tables on the kept side, so such rows are not filtered out again.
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

constexpr std::string_view kFileOrder =
    "order by "
    "  Languages.Langname, "
    "  Component.ComponentName, "
    "  File.FileName";

}  // namespace

std::string FileRowsOfComponent(std::string_view lang_id, std::string_view component_id) {
  return SelectFileRows("select ") + JoinsAndKeys(lang_id, component_id) + std::string(kFileOrder);
}

std::string FileRowsL4Head() { return SelectFileRows("select distinct "); }

std::string FileRowsL4Rest(std::string_view lang_id, std::string_view component_id,
                           std::string_view id_list) {
  // id_list follows the column name directly, so it must bring its own operator, such as "in
  // (...)".
  return JoinsAndKeys(lang_id, component_id) + "and " + "  File.FileID " + std::string(id_list) +
         " " + std::string(kFileOrder);
}

}  // namespace reports::analysis
