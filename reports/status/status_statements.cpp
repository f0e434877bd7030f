/*
 * Builds the SQL text that the status layouts run. Two functions choose by the request's level,
 * and the rest take the language and component of the current row. The group statements deliver a
 * status with its Total, and the TotNum statements deliver the number those groups are measured
 * against, so a filter changed in one has to change in its partner too.
 */
#include "status_statements.h"

#include "sql_splice.h"

namespace reports::status {
namespace {

using service::DoubleQuotes;
using service::SpliceLanguageId;
using std::string;

// MainProject is joined without a condition of its own, just to supply SrcLanguageID, so a
// language appears once only while that table holds one row. The text ends inside the where
// clause, which lets callers add further conditions or the order.
constexpr std::string_view kTargetLanguageRows =
    "select Languages.* from Languages,MainProject where Languages.LangID<>MainProject.SrcLanguageID";

}  // namespace

// gstrIDList follows the column name directly and so has to bring its own operator, such as "in
// (3,5)". It holds language IDs at level 2 and component IDs at level 3.
std::optional<string> StatusOverall(const service::TlyGlobals& request) {
  switch (request.grlReportLevel) {
    case 1:
      return "select status,count(status) as Total from Languages,MainProject where "
             "Languages.LangID<>MainProject.SrcLanguageID group by status";
    case 2:
      return string("select status,count(status) as Total from Languages,MainProject ") + "where " +
             "  Languages.LangID<>MainProject.SrcLanguageID " + "  and Languages.LangId " + request.gstrIDList +
             " " + "group by status";
    case 3:
      // Counts the status of components in LangComp, unlike levels 1 and 2, which count the status
      // column without that table. Only active components of the one language in gstrLangID take
      // part.
      return string("select LangComp.status,count(LangComp.status) as Total from Languages,MainProject,LangComp "
                    "where Languages.LangID<>MainProject.SrcLanguageID ") +
             " and Languages.LangID=LangComp.LangID " + " and LangComp.ComponentID " + request.gstrIDList +
             " and LangComp.IsActive=true " + " and LangComp.LangId=" + SpliceLanguageId(request.gstrLangID) + " " +
             "group by LangComp.status";
    default:
      return std::nullopt;
  }
}

std::optional<string> StatusLanguages(const service::TlyGlobals& request) {
  switch (request.grlReportLevel) {
    case 1:
      // "order by 1" sorts by the first column of Languages, whichever that is.
      return string(kTargetLanguageRows) + " order by 1";
    case 2:
      return string(kTargetLanguageRows) + " and Languages.LangID " + request.gstrIDList + "order by 1";
    case 3:
      return string(kTargetLanguageRows) + " and Languages.LangID=" + SpliceLanguageId(request.gstrLangID) + " " +
             "order by 1";
    default:
      return std::nullopt;
  }
}

// LangId is in the group by because it is selected; the where clause already fixes it to one
// value.
string StatusOfLanguage(std::string_view lang_id) {
  return string("select LangComp.LangId,LangComp.status,count(LangComp.status) as Total from MainProject,LangComp ") +
         "where LangComp.LangId<>MainProject.SrcLanguageID " + " and LangComp.IsActive=true " +
         " and LangComp.LangId=" + SpliceLanguageId(lang_id) + " " + "group by LangComp.LangId,LangComp.status";
}

// Starts from Languages so that each component row also carries Langname and LangID. It has no
// order by and ends in an open where clause, because ComponentsOfLanguageL3 appends to it.
string ComponentsOfLanguage(std::string_view lang_id) {
  return string("select Languages.Langname,Languages.LangID,Component.* ") +
         "From Languages, MainProject, LangComp, Component " + "Where Languages.LangID <> MainProject.SrcLanguageID " +
         " and Languages.LangID=LangComp.LangID " + " and Component.ComponentID=LangComp.ComponentID " +
         " and LangComp.IsActive=true " + " and Languages.LangId=" + SpliceLanguageId(lang_id);
}

// The list again supplies its own operator and narrows the active components; a selected component
// that is inactive in this language stays out.
string ComponentsOfLanguageL3(std::string_view lang_id, std::string_view id_list) {
  return ComponentsOfLanguage(lang_id) + " " + " and Component.ComponentID " + string(id_list);
}

// count(status) passes over Null, so a component without a status is missing from this total, and
// its group in StatusOfLanguage has a Total of 0.
string LanguageComponentTotal(std::string_view lang_id) {
  return string("select count(LangComp.status) as TotNum from MainProject,LangComp ") +
         "where LangComp.LangId<>MainProject.SrcLanguageID " + " and LangComp.IsActive=true " +
         " and LangComp.LangId=" + SpliceLanguageId(lang_id);
}

// The component ID is compared as quoted text, so a quote within it is doubled: a'b becomes
// 'a''b'.
string StatusOfComponent(std::string_view lang_id, std::string_view component_id) {
  return string("select LangCompFile.LangID,File.ComponentId,LangCompFile.status,count(LangCompFile.status) as Total "
                "from LangcompFile,File ") +
         "Where LangCompFile.FileID = File.FileID " + " and LangCompFile.IsActive=true " +
         " and LangCompFile.LangId=" + SpliceLanguageId(lang_id) + " " + " and File.ComponentId='" +
         DoubleQuotes(component_id) + "' " + "group by LangCompFile.LangId,File.ComponentId,LangCompFile.status " +
         "order by LangCompFile.LangId,File.ComponentId,LangCompFile.status ";
}

// Uses the same active, language and component filters as StatusOfComponent, so for a target
// language the groups' counts add up to this number.
string ComponentFileTotal(std::string_view lang_id, std::string_view component_id) {
  return string("select count(LangCompFile.status) as TotNum from MainProject,LangCompFile,File ") +
         "where LangCompFile.LangId<>MainProject.SrcLanguageID " + " and LangCompFile.IsActive=true " +
         " and LangCompFile.FileId=File.FileId " + " and LangCompFile.LangId=" + SpliceLanguageId(lang_id) +
         " and File.ComponentId='" + DoubleQuotes(component_id) + "' ";
}

}  // namespace reports::status
