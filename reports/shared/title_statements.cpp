/*
 * Composes the target language and count statements from shared pieces by report level. Both
 * functions first turn away a level above `highest_level` and then switch on it, so with a highest
 * level of 3 a request at level 4 gets no statement although a case for it exists; zero and
 * negative levels fall to the default. What gstrIDList selects in the count depends on the level:
 * languages at 2, components at 3, files at 4.
 */
#include "title_statements.h"

#include "sql_splice.h"

namespace reports::shared {
namespace {

constexpr std::string_view kTargetLanguageNames =
    "select distinct Languages.LangName from Languages,MainProject";
// Joining LangComp yields a language once per matching component, so two selected components would
// list it twice without the distinct.
constexpr std::string_view kTargetLanguageNamesOfComponents =
    "select distinct Languages.LangName from Languages,MainProject,LangComp";
constexpr std::string_view kNotSource = " where Languages.LangID<>MainProject.SrcLanguageID";
constexpr std::string_view kByName = " order by Languages.LangName";

// Makes a std::string of a piece, since two string_views cannot be joined with +.
std::string Text(std::string_view piece) { return std::string(piece); }

}  // namespace

std::optional<std::string> TargetLanguages(const service::TlyGlobals& request, int highest_level) {
  if (request.grlReportLevel > highest_level) return std::nullopt;
  switch (request.grlReportLevel) {
    case 1:
      return Text(kTargetLanguageNames) + Text(kNotSource) + Text(kByName);
    case 2:
      return Text(kTargetLanguageNames) + Text(kNotSource) + " " + " and Languages.LangID " +
             request.gstrIDList + Text(kByName);
    case 3:
      return Text(kTargetLanguageNamesOfComponents) + Text(kNotSource) + " " +
             " and Languages.LangID=LangComp.LangID " + " and LangComp.ComponentID " +
             request.gstrIDList + " and LangComp.IsActive=true " + " and Languages.LangId=" +
             service::SpliceLanguageId(request.gstrLangID) + " " + Text(kByName);
    // gstrIDList holds file IDs at this level, so the component comes from gstrComponentID
    // instead.
    case 4:
      return Text(kTargetLanguageNamesOfComponents) + Text(kNotSource) + " " +
             " and Languages.LangID=LangComp.LangID " + " and LangComp.ComponentID='" +
             service::DoubleQuotes(request.gstrComponentID) + "'" +
             " and LangComp.IsActive=true " + " and Languages.LangId=" +
             service::SpliceLanguageId(request.gstrLangID) + " " + Text(kByName);
    default:
      return std::nullopt;
  }
}

std::optional<std::string> OverviewCount(const service::TlyGlobals& request, int highest_level) {
  if (request.grlReportLevel > highest_level) return std::nullopt;
  constexpr std::string_view kTargetLanguageCount =
      "select count(Languages.LangName) as TotNum from Languages,MainProject "
      "where Languages.LangID<>MainProject.SrcLanguageID";
  switch (request.grlReportLevel) {
    case 1:
      return Text(kTargetLanguageCount);
    case 2:
      return Text(kTargetLanguageCount) + " " + " and Languages.LangID " + request.gstrIDList;
    // Counts rows of Component alone, so neither the language nor IsActive takes part.
    case 3:
      return "select "
             "  count(Component.ComponentID) as TotNum "
             "from "
             "  Component "
             "where "
             "  Component.ComponentID " +
             request.gstrIDList;
    case 4:
      return "select "
             "  count(File.FileID) as TotNum "
             "from "
             "  File "
             "where "
             "  File.FileID " +
             request.gstrIDList;
    default:
      return std::nullopt;
  }
}

}  // namespace reports::shared
