/*
 * Builds the row statements from two shared heads, one for languages and one for components, to
 * which the public functions add a filter and an order. The language head stops before any where
 * clause, while the component head ends inside one, so a filter opens with "where" in the first
 * case and with "and" in the second. Both heads drop the source language through the <> condition
 * of their join with MainProject.
 */
#include "block_statements.h"

#include "band_totals_sql.h"
#include "sql_splice.h"

namespace reports::shared {
namespace {

// The RIGHT JOIN keeps a language whose AnalysisID matches no record; an inner join would lose its
// row.
std::string LanguageRowsHead() {
  return "select "
         "  Languages.LangID,Languages.Langname,AnalysisData.*," +
         std::string(BandTotals()) +
         "FROM MainProject "
         "INNER JOIN "
         "(AnalysisData RIGHT JOIN Languages ON AnalysisData.AnalysisID = Languages.AnalysisID) "
         "ON MainProject.SrcLanguageID <> Languages.LangID ";
}

constexpr std::string_view kLanguageOrder = " order by Languages.Langname";

std::string ComponentRowsHead(std::string_view lang_id) {
  return "select "
         "  Languages.VantorSettingsID,"
         "  LangComp.VantorSettingsID,"
         "  Languages.LangID,"
         "  Languages.Langname,"
         "  Component.*,"
         "  AnalysisData.*, " +
         std::string(BandTotals()) +
         "FROM "
         "  Component "
         "INNER JOIN ((MainProject INNER JOIN Languages ON MainProject.SrcLanguageID <> "
         "Languages.LangID) INNER JOIN "
         "(AnalysisData RIGHT JOIN LangComp ON AnalysisData.AnalysisID = LangComp.AnalysisID) "
         "ON Languages.LangID = LangComp.LangID) "
         "ON Component.ComponentID = LangComp.ComponentID "
         "  where LangComp.IsActive=true and "
         "  Languages.LangID=" +
         service::SpliceLanguageId(lang_id);
}

// Has no leading blank, unlike kLanguageOrder: after a head that ends in a number, such as
// LangID=1031, the caller must add one.
constexpr std::string_view kComponentOrder = "order by Languages.Langname";

}  // namespace

std::string LanguageRowsL1() { return LanguageRowsHead() + std::string(kLanguageOrder); }

// `id_list` follows the column name directly, so it must bring its own operator, for instance in
// (1031,1036).
std::string LanguageRowsL2(std::string_view id_list) {
  return LanguageRowsHead() + " where Languages.LangID " + std::string(id_list) +
         std::string(kLanguageOrder);
}

std::string ComponentRowsOfLanguage(std::string_view lang_id) {
  return ComponentRowsHead(lang_id) + " " + std::string(kComponentOrder);
}

std::string ComponentRowsL3(std::string_view lang_id, std::string_view id_list) {
  return ComponentRowsHead(lang_id) + " and " + "  LangComp.ComponentID " + std::string(id_list) +
         std::string(kComponentOrder);
}

std::string ComponentRowsL4(std::string_view lang_id, std::string_view component_id) {
  return ComponentRowsHead(lang_id) + " and " + "  LangComp.ComponentID='" +
         service::DoubleQuotes(component_id) + "' " + std::string(kComponentOrder);
}

std::optional<std::string> LanguageRowsOfRequest(const service::TlyGlobals& request) {
  if (request.grlReportLevel == 1) return LanguageRowsL1();
  if (request.grlReportLevel == 2) return LanguageRowsL2(request.gstrIDList);
  return std::nullopt;
}

std::optional<std::string> ComponentRowsOfRequest(const service::TlyGlobals& request) {
  if (request.grlReportLevel == 3) return ComponentRowsL3(request.gstrLangID, request.gstrIDList);
  if (request.grlReportLevel == 4) return ComponentRowsL4(request.gstrLangID, request.gstrComponentID);
  return std::nullopt;
}

}  // namespace reports::shared
