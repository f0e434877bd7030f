#include "rfq_statements.h"

#include "sql_splice.h"

namespace reports::rfq {
namespace {

constexpr std::string_view kWordCount =
    "  AnalysisData.WordsIn100Matches+AnalysisData.WordsIn95Matches+AnalysisData.WordsIn85Matches+"
    "AnalysisData.WordsIn75Matches+AnalysisData.WordsIn50Matches+AnalysisData.WordsInNoMatches as WordCount ";

constexpr std::string_view kByLanguageName = " order by Languages.Langname";

std::string LanguageRowsHead() {
  return "select "
         "  Languages.LangID,Languages.Langname,AnalysisData.*," +
         std::string(kWordCount) +
         "from "
         "  MainProject INNER JOIN (AnalysisData RIGHT JOIN Languages ON AnalysisData.AnalysisID = "
         "Languages.AnalysisID) ON MainProject.SrcLanguageID <> Languages.LangID";
}

std::string ComponentRowsHead(std::string_view lang_id) {
  return "select "
         "  Languages.LangID,"
         "  Languages.Langname,"
         "  Component.*,"
         "  AnalysisData.*, " +
         std::string(kWordCount) +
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

std::string SelectedComponentsFilter(std::string_view id_list) {
  return " and Component.ComponentID " + std::string(id_list) + " ";
}

}  // namespace

std::string LanguageRows() { return LanguageRowsHead() + std::string(kByLanguageName); }

std::string LanguageRows(std::string_view id_list) {
  return LanguageRowsHead() + " where Languages.LangID " + std::string(id_list) +
         std::string(kByLanguageName);
}

std::string ComponentRowsOfLanguage(std::string_view lang_id) {
  return ComponentRowsHead(lang_id) + "order by Languages.Langname";
}

std::string SelectedComponentRows(std::string_view lang_id, std::string_view id_list) {
  return ComponentRowsHead(lang_id) + SelectedComponentsFilter(id_list) + std::string(kByLanguageName);
}

std::string SelectedComponentTotals(std::string_view lang_id, std::string_view id_list) {
  return "select sum(WordsInRepetitions) as TotWordsInRepetitions,sum(WordsInCarrex) as TotWordsInCarrex,"
         "sum(WordsIn100Matches) as TotWordsIn100Matches,sum(WordsIn95Matches) as TotWordsIn95Matches,"
         "sum(WordsIn85Matches) as TotWordsIn85Matches,sum(WordsIn75Matches) as TotWordsIn75Matches,"
         "sum(WordsIn50Matches) as TotWordsIn50Matches,sum(WordsInNoMatches) as TotWordsInNoMatches,"
         "sum(WordCount) as TotWordCount from (" +
         ComponentRowsHead(lang_id) + SelectedComponentsFilter(id_list) +
         ") as ComponentRows where WordsInNoMatches is not null";
}

}  // namespace reports::rfq
