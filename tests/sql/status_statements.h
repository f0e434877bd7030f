/*
 * Builds the select statements as plain strings; there is no state and nothing is run here. A
 * language ID passes through SpliceLanguageId and stands unquoted as a number, while a component
 * ID passes through DoubleQuotes into a quoted literal. An ids text is pasted unchanged right
 * after a column name, so it must bring its own operator and quoting, as in "in (1031,1036)".
 * Where pieces are joined with +, the first is an S, because two bare literals cannot be added.
 */
#pragma once
// The statements of the status report, composed piece by piece as its layouts will compose them,
// with values spliced by the one rule. Hand copies until those layouts are built; the other
// reports' statements are taken from their builders.
#include <string>

#include "sql_splice.h"

namespace statements {

using service::DoubleQuotes;
using service::SpliceLanguageId;
using S = std::string;

// --- status report ------------------------------------------------------------------------------
inline const S kStatusOverallL1 =
    "select status,count(status) as Total from Languages,MainProject where Languages.LangID<>MainProject.SrcLanguageID "
    "group by status";
// MainProject is joined only by the inequality. With one project row, each selected language
// except the source language counts once; a second row would pair the languages again and raise
// the totals.
inline S StatusOverallL2(const S& ids) {
  return S("select status,count(status) as Total from Languages,MainProject ") + "where " +
         "  Languages.LangID<>MainProject.SrcLanguageID " + "  and Languages.LangId " + ids + " " + "group by status";
}
inline S StatusOverallL3(const S& ids, const char* lang) {
  return S("select LangComp.status,count(LangComp.status) as Total from Languages,MainProject,LangComp where "
           "Languages.LangID<>MainProject.SrcLanguageID ") +
         " and Languages.LangID=LangComp.LangID " + " and LangComp.ComponentID " + ids + " and LangComp.IsActive=true " +
         " and LangComp.LangId=" + SpliceLanguageId(lang) + " " + "group by LangComp.status";
}
// MainProject takes no part here, so the source language is counted too.
inline const S kStatusOverallDesign = "select status,count(status) as Total from Languages group by status";
inline const S kStatusLanguagesL1 =
    S("select Languages.* from Languages,MainProject where ") + "Languages.LangID<>MainProject.SrcLanguageID order by 1";
// No space follows ids, so its end must separate it from the next word, as a closing parenthesis
// does: "in (1031)order by 1".
inline S StatusLanguagesL2(const S& ids) {
  return S("select Languages.* from Languages,MainProject where ") + "Languages.LangID<>MainProject.SrcLanguageID " +
         "and Languages.LangID " + ids + "order by 1";
}
inline S StatusLanguagesL3(const char* lang) {
  return S("select Languages.* from Languages,MainProject where ") + "Languages.LangID<>MainProject.SrcLanguageID " +
         "and Languages.LangID=" + SpliceLanguageId(lang) + " " + "order by 1";
}
inline S StatusOfLanguage(const char* lang) {
  return S("select LangComp.LangId,LangComp.status,count(LangComp.status) as Total from MainProject,LangComp ") +
         "where LangComp.LangId<>MainProject.SrcLanguageID " + " and LangComp.IsActive=true " +
         " and LangComp.LangId=" + SpliceLanguageId(lang) + " " + "group by LangComp.LangId,LangComp.status";
}
// Ends after the language condition, with no grouping or ordering, so that ComponentsOfLanguageL3
// can append one more condition.
inline S ComponentsOfLanguage(const char* lang) {
  return S("select Languages.Langname,Languages.LangID,Component.* ") +
         "From Languages, MainProject, LangComp, Component " + "Where Languages.LangID <> MainProject.SrcLanguageID " +
         " and Languages.LangID=LangComp.LangID " + " and Component.ComponentID=LangComp.ComponentID " +
         " and LangComp.IsActive=true " + " and Languages.LangId=" + SpliceLanguageId(lang);
}
inline S ComponentsOfLanguageL3(const char* lang, const S& ids) {
  return ComponentsOfLanguage(lang) + " " + " and Component.ComponentID " + ids;
}
// Without a group by, the count gives one row even when nothing matches, with TotNum 0. Rows whose
// status is Null are not counted.
inline S LanguageComponentTotal(const char* lang) {
  return S("select count(LangComp.status) as TotNum from MainProject,LangComp ") +
         "where LangComp.LangId<>MainProject.SrcLanguageID " + " and LangComp.IsActive=true " +
         " and LangComp.LangId=" + SpliceLanguageId(lang);
}
// The component stands between single quotes, where the apostrophe of an ID such as O'Brien would
// end the literal early, hence DoubleQuotes.
inline S StatusOfComponent(const char* lang, const char* component) {
  return S("select LangCompFile.LangID,File.ComponentId,LangCompFile.status,count(LangCompFile.status) as Total from "
           "LangcompFile,File ") +
         "Where LangCompFile.FileID = File.FileID " + " and LangCompFile.IsActive=true " +
         " and LangCompFile.LangId=" + SpliceLanguageId(lang) + " " + " and File.ComponentId='" +
         DoubleQuotes(component) + "' " + "group by LangCompFile.LangId,File.ComponentId,LangCompFile.status " +
         "order by LangCompFile.LangId,File.ComponentId,LangCompFile.status ";
}
inline S ComponentFileTotal(const char* lang, const char* component) {
  return S("select count(LangCompFile.status) as TotNum from MainProject,LangCompFile,File ") +
         "where LangCompFile.LangId<>MainProject.SrcLanguageID " + " and LangCompFile.IsActive=true " +
         " and LangCompFile.FileId=File.FileId " + " and LangCompFile.LangId=" + SpliceLanguageId(lang) +
         " and File.ComponentId='" + DoubleQuotes(component) + "' ";
}

}  // namespace statements
