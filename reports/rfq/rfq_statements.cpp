/*
 * Builds the RFQ queries by joining a shared head (columns and joins) with an optional filter and
 * an order clause. The language head stops before any where clause, while the component head ends
 * inside one, so their filters start with "where" and "and" respectively. Language IDs pass
 * through SpliceLanguageId, but ID lists are inserted as they come.
 */
#include "rfq_statements.h"

#include "sql_splice.h"

namespace reports::rfq {
namespace {

// Adding a Null in SQL gives Null, so a row without an analysis record gets a Null total, not 0.
// Bands of 100, 20, 0, 5, 10 and 65 give 200, whatever the repetitions are.
constexpr std::string_view kSixBands =
    "AnalysisData.WordsIn100Matches+AnalysisData.WordsIn95Matches+AnalysisData.WordsIn85Matches+"
    "AnalysisData.WordsIn75Matches+AnalysisData.WordsIn50Matches+AnalysisData.WordsInNoMatches";

std::string WordCount() { return "  " + std::string(kSixBands) + " as WordCount "; }

constexpr std::string_view kByLanguageName = " order by Languages.Langname";

// The right join keeps languages that have no analysis record, and the inequality drops the source
// language. Because MainProject is joined only by that inequality, a second row in it would repeat
// languages.
std::string LanguageRowsHead() {
  return "select "
         "  Languages.LangID,Languages.Langname,AnalysisData.*," +
         WordCount() +
         "from "
         "  MainProject INNER JOIN (AnalysisData RIGHT JOIN Languages ON AnalysisData.AnalysisID = "
         "Languages.AnalysisID) ON MainProject.SrcLanguageID <> Languages.LangID";
}

// Ends inside the where clause with a trailing space, so a caller can append either an "and"
// condition or an "order by" directly.
std::string ComponentRowsHead(std::string_view lang_id) {
  return "select "
         "  Languages.LangID,"
         "  Languages.Langname,"
         "  Component.*,"
         "  AnalysisData.*, " +
         WordCount() +
         "from "
         "  MainProject INNER JOIN (AnalysisData RIGHT JOIN (Component INNER JOIN (Languages INNER JOIN "
         "LangComp ON "
         "  Languages.LangID = LangComp.LangID) ON Component.ComponentID = LangComp.ComponentID) ON "
         "AnalysisData.AnalysisID = "
         "  LangComp.AnalysisID) ON MainProject.SrcLanguageID <> Languages.LangID "
         "where "
         "  LangComp.IsActive=true and "
         "  Languages.LangID=" +
         service::SpliceLanguageId(lang_id) + " ";
}

// The list must bring its own operator: "in (4,7)" becomes "and Component.ComponentID in (4,7)".
// An empty list would leave the condition incomplete.
std::string SelectedComponentsFilter(std::string_view id_list) {
  return " and Component.ComponentID " + std::string(id_list) + " ";
}

}  // namespace

std::string LanguageRows() { return LanguageRowsHead() + std::string(kByLanguageName); }

std::string LanguageRows(std::string_view id_list) {
  return LanguageRowsHead() + " where Languages.LangID " + std::string(id_list) +
         std::string(kByLanguageName);
}

// All rows share one language, so sorting by its name doesn't fix the order of the components.
std::string ComponentRowsOfLanguage(std::string_view lang_id) {
  return ComponentRowsHead(lang_id) + "order by Languages.Langname";
}

std::string SelectedComponentRows(std::string_view lang_id, std::string_view id_list) {
  return ComponentRowsHead(lang_id) + SelectedComponentsFilter(id_list) + std::string(kByLanguageName);
}

// Here an inner join to AnalysisData replaces the right join, dropping components without a
// record. With No-match words of 40, Null and 60, only the first and third rows enter the sums.
std::string SelectedComponentTotals(std::string_view lang_id, std::string_view id_list) {
  // The rows of SelectedComponentRows that print figures: with an analysis record whose No-match
  // words are not Null.
  return "select sum(AnalysisData.WordsInRepetitions) as TotWordsInRepetitions,"
         "sum(AnalysisData.WordsInCarrex) as TotWordsInCarrex,"
         "sum(AnalysisData.WordsIn100Matches) as TotWordsIn100Matches,"
         "sum(AnalysisData.WordsIn95Matches) as TotWordsIn95Matches,"
         "sum(AnalysisData.WordsIn85Matches) as TotWordsIn85Matches,"
         "sum(AnalysisData.WordsIn75Matches) as TotWordsIn75Matches,"
         "sum(AnalysisData.WordsIn50Matches) as TotWordsIn50Matches,"
         "sum(AnalysisData.WordsInNoMatches) as TotWordsInNoMatches,"
         "sum(" + std::string(kSixBands) + ") as TotWordCount "
         "from "
         "  MainProject INNER JOIN (AnalysisData INNER JOIN (Component INNER JOIN (Languages INNER JOIN "
         "LangComp ON "
         "  Languages.LangID = LangComp.LangID) ON Component.ComponentID = LangComp.ComponentID) ON "
         "AnalysisData.AnalysisID = "
         "  LangComp.AnalysisID) ON MainProject.SrcLanguageID <> Languages.LangID "
         "where "
         "  LangComp.IsActive=true and "
         "  Languages.LangID=" +
         service::SpliceLanguageId(lang_id) + SelectedComponentsFilter(id_list) +
         "and AnalysisData.WordsInNoMatches is not null";
}

}  // namespace reports::rfq
