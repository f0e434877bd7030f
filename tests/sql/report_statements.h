/*
 * Composes the SQL text of the report queries from constant heads, shared column lists and small
 * functions that add the selection. A parameter called ids is a finished " in (...) " fragment, as
 * LanguageIdList and TextIdList build it, while languages and components arrive as raw IDs and are
 * spliced here. Several heads stop in the middle of a condition, at "Languages.LangID=", so what
 * is appended must begin with the language ID. Blanks at the ends of the pieces keep neighbouring
 * words apart, so they need care when a piece is changed.
 */
#pragma once
// The statements of the reports, composed piece by piece as the report layouts compose them, with
// values spliced by the one rule. Test data only: the layouts build their own.
#include <initializer_list>
#include <string>

#include "sql_splice.h"

namespace statements {

using service::DoubleQuotes;
using service::SpliceLanguageId;
using service::SpliceTextLiteral;
using S = std::string;

// " in (" + the spliced IDs joined by "," + ") ".
inline S LanguageIdList(std::initializer_list<const char*> ids) {
  // Without any ID the result is " in () ", which the engine refuses.
  S list = " in (";
  bool first = true;
  // The assignment binds tighter than the comma operator, so first is cleared only after the
  // separator has been chosen: none before the first ID, a comma before each later one.
  for (const char* id : ids) list += (first ? "" : ",") + SpliceLanguageId(id), first = false;
  return list + ") ";
}
// The same list for text columns such as File.FileID, where each ID has to become a text literal.
inline S TextIdList(std::initializer_list<const char*> ids) {
  S list = " in (";
  bool first = true;
  for (const char* id : ids) list += (first ? "" : ",") + SpliceTextLiteral(id), first = false;
  return list + ") ";
}

// The four total pieces of the band tables (eight bands each).
inline const S kSegmentCount =
    "  AnalysisData.SegmentsInCarrex+AnalysisData.SegmentsInRepetitions+AnalysisData.SegmentsIn100Matches+"
    "AnalysisData.SegmentsIn95Matches+AnalysisData.SegmentsIn85Matches+AnalysisData.SegmentsIn75Matches+"
    "AnalysisData.SegmentsIn50Matches+AnalysisData.SegmentsInNoMatches as SegmentCount,";
// Ends with a comma, like the segment and percent pieces, because another total follows it in the
// select list.
inline const S kWordCount =
    "  AnalysisData.WordsInCarrex+AnalysisData.WordsInRepetitions+AnalysisData.WordsIn100Matches+"
    "AnalysisData.WordsIn95Matches+AnalysisData.WordsIn85Matches+AnalysisData.WordsIn75Matches+"
    "AnalysisData.WordsIn50Matches+AnalysisData.WordsInNoMatches as WordCount,";
// In SQL a sum with a null in it is null, so a row joined without analysis data has null totals,
// not 0.
inline const S kPercentCount =
    "  AnalysisData.PercentInCarrex+AnalysisData.PercentInRepetitions+AnalysisData.PercentIn100Matches+"
    "AnalysisData.PercentIn95Matches+AnalysisData.PercentIn85Matches+AnalysisData.PercentIn75Matches+"
    "AnalysisData.PercentIn50Matches+AnalysisData.PercentInNoMatches as PercentCount,";
// Closes the select list, so it ends with a blank and no comma; the word "from" is appended
// directly.
inline const S kPlaceableCount =
    "  AnalysisData.PlaceablesInCarrex+AnalysisData.PlaceablesInRepetitions+AnalysisData.PlaceablesIn100Matches+"
    "AnalysisData.PlaceablesIn95Matches+AnalysisData.PlaceablesIn85Matches+AnalysisData.PlaceablesIn75Matches+"
    "AnalysisData.PlaceablesIn50Matches+AnalysisData.PlaceablesInNoMatches as PlaceableCount ";
// Copies the text of the four pieces when it is initialised, and inline variables are initialised
// in order of definition, so the pieces must stay above it.
inline const S kTotals = kSegmentCount + kWordCount + kPercentCount + kPlaceableCount;

// The RFQ word total: six bands, without Carrexed and Repetitions.
inline const S kRfqWordCount =
    "  AnalysisData.WordsIn100Matches+AnalysisData.WordsIn95Matches+AnalysisData.WordsIn85Matches+"
    "AnalysisData.WordsIn75Matches+AnalysisData.WordsIn50Matches+AnalysisData.WordsInNoMatches as WordCount ";

// --- request look-ups and title layouts ---------------------------------------------------------
inline const S kTargetLanguageCount =
    "select count(Languages.LangName) as TotNum from Languages,MainProject where "
    "Languages.LangID<>MainProject.SrcLanguageID";
// The quotes around the component ID are written here and DoubleQuotes treats only its content, so
// O'Neil cannot end the literal early. "order by 1" sorts by the first selected column, the file
// name.
inline S FilesInReport(const char* lang, const char* component, const S& ids) {
  return S("select distinct FileName from File,LangCompFile ") +
         " where File.FileID=LangCompFile.FileID and LangCompFile.IsActive=true and " + " LangCompFile.LangID=" +
         SpliceLanguageId(lang) + " and File.ComponentID='" + DoubleQuotes(component) + "' and " + " File.FileID " +
         ids + " " + " order by 1";
}
inline const S kProjectRow = "select * from MainProject";
// The source language is the one whose ID equals SrcLanguageID; the target-language statements use
// the same pair of columns with <>.
inline const S kSourceLanguageRow =
    "select Languages.LangName,MainProject.SrcLanguageID from Languages,MainProject where "
    "Languages.LangID=MainProject.SrcLanguageID";
// MainProject is joined only through the inequality, so each of its rows is paired with every
// language except its own source.
inline const S kTargetLanguagesL1 =
    "select distinct Languages.LangName from Languages,MainProject where Languages.LangID<>MainProject.SrcLanguageID "
    "order by Languages.LangName";
// Here ids must hold language IDs, as built by LanguageIdList.
inline S TargetLanguagesL2(const S& ids) {
  return S("select distinct Languages.LangName from Languages,MainProject where "
           "Languages.LangID<>MainProject.SrcLanguageID ") +
         " and Languages.LangID " + ids + " order by Languages.LangName";
}
// Here ids holds component IDs. A language matches once for each selected active component, and
// distinct brings that back to a single name.
inline S TargetLanguagesL3(const S& ids, const char* lang) {
  return S("select distinct Languages.LangName from Languages,MainProject,LangComp where "
           "Languages.LangID<>MainProject.SrcLanguageID ") +
         " and Languages.LangID=LangComp.LangID " + " and LangComp.ComponentID " + ids +
         " and LangComp.IsActive=true " + " and Languages.LangId=" + SpliceLanguageId(lang) + " " +
         " order by Languages.LangName";
}
// Takes one component by equality where TargetLanguagesL3 takes a list; the other conditions are
// the same.
inline S TargetLanguagesL4(const char* component, const char* lang) {
  return S("select distinct Languages.LangName from Languages,MainProject,LangComp where "
           "Languages.LangID<>MainProject.SrcLanguageID ") +
         " and Languages.LangID=LangComp.LangID " + " and LangComp.ComponentID='" + DoubleQuotes(component) + "'" +
         " and LangComp.IsActive=true " + " and Languages.LangId=" + SpliceLanguageId(lang) + " " +
         " order by Languages.LangName";
}
// Unlike kTargetLanguagesL1 it has no distinct, so languages with equal names would each give a
// row.
inline const S kTargetLanguagesDesign =
    "select Languages.LangName from Languages,MainProject where Languages.LangID<>MainProject.SrcLanguageID order by 1";

// --- project overview counts --------------------------------------------------------------------
inline S OverviewCountL2(const S& ids) {
  // Counts the selected languages without the source language, so an ID list that contains the
  // source gives one less than its length.
  return S("select count(Languages.LangName) as TotNum from Languages,MainProject where "
           "Languages.LangID<>MainProject.SrcLanguageID ") +
         " and Languages.LangID " + ids;
}
inline S OverviewCountL3(const S& ids) {
  // Counts rows of the component table alone; neither a language nor the IsActive mark plays a
  // part.
  return S("select ") + "  count(Component.ComponentID) as TotNum " + "from " + "  Component " + "where " +
         "  Component.ComponentID " + ids;
}
inline S OverviewCountL4(const S& ids) {
  // Counts the selected files in the file table alone, again without regard to language or
  // IsActive.
  return S("select ") + "  count(File.FileID) as TotNum " + "from " + "  File " + "where " + "  File.FileID " + ids;
}

// --- language, component and file rows ----------------------------------------------------------
inline const S kLanguageRowsHead = S("select ") + "  Languages.LangID,Languages.Langname,AnalysisData.*," + kTotals +
                                   "FROM MainProject " + "INNER JOIN " +
                                   "(AnalysisData RIGHT JOIN Languages ON AnalysisData.AnalysisID = Languages.AnalysisID) " +
                                   "ON MainProject.SrcLanguageID <> Languages.LangID ";
// The head is complete up to its join condition, so the order clause can follow directly. Its
// RIGHT JOIN keeps languages without an analysis, with nulls in the AnalysisData columns.
inline const S kLanguageRowsL1 = kLanguageRowsHead + " order by Languages.Langname";
// The head has no where clause, its language condition being part of the join, so the selection
// starts one.
inline S LanguageRowsL2(const S& ids) {
  return kLanguageRowsHead + " where Languages.LangID " + ids + " order by Languages.Langname";
}
// Ends in "Languages.LangID=" and is incomplete alone; each function below supplies the language
// ID first. The RIGHT JOIN keeps components of a language that have no analysis yet.
inline const S kComponentRowsHead =
    S("select ") + "  Languages.VantorSettingsID," + "  LangComp.VantorSettingsID," + "  Languages.LangID," +
    "  Languages.Langname," + "  Component.*," + "  AnalysisData.*, " + kTotals + "FROM " + "  Component " +
    "INNER JOIN ((MainProject INNER JOIN Languages ON MainProject.SrcLanguageID <> Languages.LangID) INNER JOIN " +
    "(AnalysisData RIGHT JOIN LangComp ON AnalysisData.AnalysisID = LangComp.AnalysisID) ON Languages.LangID = "
    "LangComp.LangID) " +
    "ON Component.ComponentID = LangComp.ComponentID " + "  where LangComp.IsActive=true and " + "  Languages.LangID=";
// No further condition: this gives all active components of the language.
inline S ComponentRowsOfLanguage(const char* lang) {
  return kComponentRowsHead + SpliceLanguageId(lang) + " " + "order by Languages.Langname";
}
// "order by" follows ids without a blank of its own, so the fragment must end with one, as the
// list builders make it.
inline S ComponentRowsL3(const char* lang, const S& ids) {
  return kComponentRowsHead + SpliceLanguageId(lang) + " and " + "  LangComp.ComponentID " + ids +
         "order by Languages.Langname";
}
// Gives the row of one component; the quote and blank after its ID close the literal and separate
// the order clause.
inline S ComponentRowsL4(const char* lang, const char* component) {
  return kComponentRowsHead + SpliceLanguageId(lang) + " and " + "  LangComp.ComponentID='" + DoubleQuotes(component) +
         "' " + "order by Languages.Langname";
}
// Shared by the four file-row statements, which differ in the select list before it and the
// conditions after it. It also ends open at "Languages.LangID=", and its RIGHT JOIN keeps active
// files that have no analysis.
inline const S kFileRowsFrom =
    S("from ") + "  AnalysisData " + "RIGHT JOIN ((Component INNER JOIN File ON Component.ComponentID = File.ComponentId) " +
    "INNER JOIN (Languages INNER JOIN LangCompFile ON Languages.LangID = LangCompFile.LangID) " +
    "ON File.FileID = LangCompFile.FileID) ON AnalysisData.AnalysisID = LangCompFile.AnalysisID " + "where " +
    "  LangCompFile.IsActive=true and " + "  Languages.LangID=";
// Language and component are fixed by the conditions in each use, so in effect the rows are sorted
// by file name.
inline const S kFileRowsOrder = S("order by ") + "  Languages.Langname, " + "  Component.ComponentName, " + "  File.FileName";
// All active files of one component in one language.
inline S FileRowsOfComponent(const char* lang, const char* component) {
  return S("select ") + "  File.*," + "  Languages.*," + "  Component.*," + "  AnalysisData.*," + kTotals +
         kFileRowsFrom + SpliceLanguageId(lang) + " and " + "  Component.ComponentID='" + DoubleQuotes(component) +
         "' " + kFileRowsOrder;
}
// The same rows narrowed to the file IDs in ids, with distinct added to the select list.
inline S FileRowsL4(const char* lang, const char* component, const S& ids) {
  return S("select distinct ") + "  File.*," + "  Languages.*," + "  Component.*," + "  AnalysisData.*," + kTotals +
         kFileRowsFrom + SpliceLanguageId(lang) + " and " + "  Component.ComponentID='" + DoubleQuotes(component) +
         "' and " + "  File.FileID " + ids + " " + kFileRowsOrder;
}
// Stored with the component layouts of both reports; runs at a level outside 1 to 4.
inline const S kComponentAnalysisDesign =
    "select File.*,Languages.*,Component.*,AnalysisData.*,AnalysisData.SegmentsIn100Matches+AnalysisData."
    "SegmentsIn95Matches+AnalysisData.SegmentsIn85Matches+AnalysisData.SegmentsIn75Matches+AnalysisData."
    "SegmentsIn50Matches+AnalysisData.SegmentsInNoMatches as SegmentCount,AnalysisData.WordsIn100Matches+"
    "AnalysisData.WordsIn95Matches+AnalysisData.WordsIn85Matches+AnalysisData.WordsIn75Matches+AnalysisData."
    "WordsIn50Matches+AnalysisData.WordsInNoMatches as WordCount,AnalysisData.PercentIn100Matches+AnalysisData."
    "PercentIn95Matches+AnalysisData.PercentIn85Matches+AnalysisData.PercentIn75Matches+AnalysisData."
    "PercentIn50Matches+AnalysisData.PercentInNoMatches as PercentCount,AnalysisData.PlaceablesIn100Matches+"
    "AnalysisData.PlaceablesIn95Matches+AnalysisData.PlaceablesIn85Matches+AnalysisData.PlaceablesIn75Matches+"
    "AnalysisData.PlaceablesIn50Matches+AnalysisData.PlaceablesInNoMatches as PlaceableCount from Languages,"
    "LangComp,LangCompFile,Component,File,AnalysisData where Languages.LangID=LangComp.LangID and "
    "LangComp.IsActive=true and LangComp.ComponentId=Component.ComponentId and LangCompFile.LangId=Languages.LangId "
    "and LangCompFile.FileId=File.FileId and LangCompFile.IsActive=true and File.ComponentId=Component.ComponentId "
    "and LangCompFile.AnalysisId=AnalysisData.AnalysisId";

// --- translation-memory settings ----------------------------------------------------------------
inline S SettingsById(const char* settings_id) {
  // The ID is a text value, so it stands in quotes and goes through DoubleQuotes.
  return S("select * from VantorSettings where SettingsID='") + DoubleQuotes(settings_id) + "'";
}
// Follows the settings ID stored in the project, so no value has to be spliced.
inline const S kSettingsByProject =
    "select VantorSettings.* from VantorSettings,MainProject where VantorSettings.SettingsID=MainProject.VantorSettingsID";
// Asks for the fixed row named DEFAULT and does not depend on the project.
inline const S kSettingsDefault = "select VantorSettings.* from VantorSettings where VantorSettings.SettingsID='DEFAULT'";

// --- Carrex counts and unit lines of the update report ------------------------------------------
inline S CarrexCount(const char* alias, const char* condition, const char* scope, const char* lang) {
  // The condition has to bring its own WHERE, because the next piece begins with AND. The scope is
  // the operator before the language ID: "=" with 1031 gives "LangID = 1031".
  return S("SELECT COUNT(FileID) AS ") + alias + " " + "FROM   LangCompFile " + condition + "AND    LangID " + scope +
         " " + SpliceLanguageId(lang);
}
// The component is known only to the File table, so this count joins it. The where clause is
// already there, so the conditions must start with AND or be empty.
inline S CarrexCountL3(const char* alias, const char* lang, const char* component, const char* conditions) {
  return S("SELECT COUNT(LCF.FileID) AS ") + alias + " " + "FROM   LangCompFile LCF, File F " +
         "WHERE  LCF.LangID = " + SpliceLanguageId(lang) + " " + "AND    F.ComponentId = '" + DoubleQuotes(component) +
         "' " + "AND    LCF.FileId = F.FileId " + conditions;
}
// IsActive stands alone as a condition, which works because the column is itself a yes/no value.
inline S ItemCountComponents(const char* lang) {
  return S("SELECT COUNT(LC.ComponentId) AS ItemCount ") + "FROM   LangComp LC " + "WHERE  LC.IsActive " +
         "AND    LC.LangId = " + SpliceLanguageId(lang);
}
// A file counts only if it is active for the language and its component is active there as well;
// the join to LangComp brings in the second test.
inline S ItemCountFiles(const char* lang, const char* component) {
  return S("SELECT COUNT(LCF.FileID) AS ItemCount ") + "FROM   LangCompFile LCF, File F, LangComp LC " +
         "WHERE  LCF.FileId = F.FileId  " + "AND    LCF.IsActive " + "AND    F.ComponentId = '" +
         DoubleQuotes(component) + "' " + "AND    LCF.LangId = " + SpliceLanguageId(lang) + " " +
         "AND    LC.LangId = LCF.LangId " + "AND    LC.ComponentId = F.ComponentID " + "AND    LC.IsActive ";
}
// Puts three transfer columns before those of FileRowsOfComponent and keeps only rows marked
// Carrexed. CInt turns the two state columns into integers for the reader.
inline S CarrexedFileRowsOfComponent(const char* lang, const char* component) {
  return S("select ") + "  LangCompFile.TransferUnitCount AS Total, " +
         "  CInt(LangCompFile.CUProtection) As ProtectionState,  " +
         "  CInt(LangCompFile.AdvancedMatching) As MatchingState, " + "  File.*," + "  Languages.*," + "  Component.*," +
         "  AnalysisData.*," + kTotals + kFileRowsFrom + SpliceLanguageId(lang) + " and " + "  Component.ComponentID='" +
         DoubleQuotes(component) + "' " + "AND LangCompFile.Carrexed " + kFileRowsOrder;
}
// Has the columns of FileRowsL4 without the three transfer columns; UnitsInFile selects those for
// a single file.
inline S CarrexedFileRowsL4(const char* lang, const char* component, const S& ids) {
  return S("select distinct ") + "  File.*," + "  Languages.*," + "  Component.*," + "  AnalysisData.*," + kTotals +
         kFileRowsFrom + SpliceLanguageId(lang) + " and " + "  Component.ComponentID='" + DoubleQuotes(component) +
         "' and " + "  File.FileID " + ids + " " + "  AND LangCompFile.Carrexed " + kFileRowsOrder;
}
// Selects Total, ProtectionState and MatchingState under the same aliases as
// CarrexedFileRowsOfComponent, so both results can be read by the same names. IsActive is not
// tested here.
inline S UnitsInFile(const char* lang, const char* file) {
  return S("SELECT TransferUnitCount AS Total, ") + "       CInt(CUProtection) As ProtectionState,  " +
         "       CInt(AdvancedMatching) As MatchingState " + "FROM   LangCompFile " + "WHERE  LangID = " +
         SpliceLanguageId(lang) + " " + "AND    FileId = '" + DoubleQuotes(file) + "' ";
}

// --- RFQ report ---------------------------------------------------------------------------------
inline const S kRfqLanguageRowsHead =
    S("select ") + "  Languages.LangID,Languages.Langname,AnalysisData.*," + kRfqWordCount + "from " +
    "  MainProject INNER JOIN (AnalysisData RIGHT JOIN Languages ON AnalysisData.AnalysisID = Languages.AnalysisID) ON "
    "MainProject.SrcLanguageID <> Languages.LangID";
// The head ends without a blank, so the one before "order by" is needed to keep the words apart.
inline const S kRfqLanguageRowsL1 = kRfqLanguageRowsHead + " order by Languages.Langname";
// As with kLanguageRowsHead there is no where clause yet; the leading blank is needed here too.
inline S RfqLanguageRowsL2(const S& ids) {
  return kRfqLanguageRowsHead + " where Languages.LangID " + ids + " order by Languages.Langname";
}
// Like kComponentRowsHead it ends at "Languages.LangID=" and needs the language ID next, but it
// takes the six-band word total and leaves out the settings columns.
inline const S kRfqComponentRowsHead =
    S("select ") + "  Languages.LangID," + "  Languages.Langname," + "  Component.*," + "  AnalysisData.*, " +
    kRfqWordCount + "from " +
    "  MainProject INNER JOIN (AnalysisData RIGHT JOIN (Component INNER JOIN (Languages INNER JOIN LangComp ON " +
    "  Languages.LangID = LangComp.LangID) ON Component.ComponentID = LangComp.ComponentID) ON AnalysisData.AnalysisID = " +
    "  LangComp.AnalysisID) ON MainProject.SrcLanguageID <> Languages.LangID " + "where " +
    "  LangComp.IsActive=true and " + "  Languages.LangID=";
// All active components of one language, without a selection by ID.
inline S RfqComponentRowsOfLanguage(const char* lang) {
  return kRfqComponentRowsHead + SpliceLanguageId(lang) + " " + "order by Languages.Langname";
}
// The added condition starts with "and", since the head already has a where clause.
inline S RfqComponentRowsL3(const char* lang, const S& ids) {
  return kRfqComponentRowsHead + SpliceLanguageId(lang) + " " + " and Component.ComponentID " + ids + " " +
         " order by Languages.Langname";
}
// Adds up the bands over all active components and languages in a single row. The plain joins drop
// components without an analysis. Repetitions and Carrex have totals of their own and are not part
// of TotWordCount.
inline const S kRfqComponentTotalsDesign =
    "select sum(WordsInRepetitions) as TotWordsInRepetitions,sum(WordsInCarrex) as TotWordsInCarrex,"
    "sum(WordsIn100Matches) as TotWordsIn100Matches,sum(WordsIn95Matches) as TotWordsIn95Matches,"
    "sum(WordsIn85Matches) as TotWordsIn85Matches,sum(WordsIn75Matches) as TotWordsIn75Matches,"
    "sum(WordsIn50Matches) as TotWordsIn50Matches,sum(WordsInNoMatches) as TotWordsInNoMatches,"
    "sum(AnalysisData.WordsIn100Matches+AnalysisData.WordsIn95Matches+AnalysisData.WordsIn85Matches+"
    "AnalysisData.WordsIn75Matches+AnalysisData.WordsIn50Matches+AnalysisData.WordsInNoMatches) as TotWordCount "
    "from LangComp,Component,AnalysisData where LangComp.IsActive=true and LangComp.ComponentId=Component.ComponentId "
    "and LangComp.AnalysisId=AnalysisData.AnalysisId";

// --- status report ------------------------------------------------------------------------------
inline const S kStatusOverallL1 =
    "select status,count(status) as Total from Languages,MainProject where Languages.LangID<>MainProject.SrcLanguageID "
    "group by status";
// The language filter comes before "group by", so only the selected languages enter the counts.
inline S StatusOverallL2(const S& ids) {
  return S("select status,count(status) as Total from Languages,MainProject ") + "where " +
         "  Languages.LangID<>MainProject.SrcLanguageID " + "  and Languages.LangId " + ids + " " + "group by status";
}
// Counts the status of components in one language, taken from LangComp, where the two levels above
// count the status of whole languages.
inline S StatusOverallL3(const S& ids, const char* lang) {
  return S("select LangComp.status,count(LangComp.status) as Total from Languages,MainProject,LangComp where "
           "Languages.LangID<>MainProject.SrcLanguageID ") +
         " and Languages.LangID=LangComp.LangID " + " and LangComp.ComponentID " + ids + " and LangComp.IsActive=true " +
         " and LangComp.LangId=" + SpliceLanguageId(lang) + " " + "group by LangComp.status";
}
// Without MainProject nothing excludes the source language, so its status is counted too.
inline const S kStatusOverallDesign = "select status,count(status) as Total from Languages group by status";
// Sorts by the first column of Languages, whichever that is in the table, and not by name.
inline const S kStatusLanguagesL1 =
    S("select Languages.* from Languages,MainProject where ") + "Languages.LangID<>MainProject.SrcLanguageID order by 1";
// The order clause has no leading blank and relies on the one that ends the ids fragment.
inline S StatusLanguagesL2(const S& ids) {
  return S("select Languages.* from Languages,MainProject where ") + "Languages.LangID<>MainProject.SrcLanguageID " +
         "and Languages.LangID " + ids + "order by 1";
}
// Gives one row, or none when the ID is that of the source language.
inline S StatusLanguagesL3(const char* lang) {
  return S("select Languages.* from Languages,MainProject where ") + "Languages.LangID<>MainProject.SrcLanguageID " +
         "and Languages.LangID=" + SpliceLanguageId(lang) + " " + "order by 1";
}
// One row for each status that occurs among the active components of the language; a status that
// no component has gives no row, not a 0.
inline S StatusOfLanguage(const char* lang) {
  return S("select LangComp.LangId,LangComp.status,count(LangComp.status) as Total from MainProject,LangComp ") +
         "where LangComp.LangId<>MainProject.SrcLanguageID " + " and LangComp.IsActive=true " +
         " and LangComp.LangId=" + SpliceLanguageId(lang) + " " + "group by LangComp.LangId,LangComp.status";
}
// Ends directly after the language ID and has no order clause, so ComponentsOfLanguageL3 can
// append a further condition.
inline S ComponentsOfLanguage(const char* lang) {
  return S("select Languages.Langname,Languages.LangID,Component.* ") +
         "From Languages, MainProject, LangComp, Component " + "Where Languages.LangID <> MainProject.SrcLanguageID " +
         " and Languages.LangID=LangComp.LangID " + " and Component.ComponentID=LangComp.ComponentID " +
         " and LangComp.IsActive=true " + " and Languages.LangId=" + SpliceLanguageId(lang);
}
// The blank in front separates the language ID from the added "and".
inline S ComponentsOfLanguageL3(const char* lang, const S& ids) {
  return ComponentsOfLanguage(lang) + " " + " and Component.ComponentID " + ids;
}
// Uses the conditions of StatusOfLanguage without the grouping, so it is the sum of those counts:
// groups of 3 and 2 give 5. Both skip rows whose status is null.
inline S LanguageComponentTotal(const char* lang) {
  return S("select count(LangComp.status) as TotNum from MainProject,LangComp ") +
         "where LangComp.LangId<>MainProject.SrcLanguageID " + " and LangComp.IsActive=true " +
         " and LangComp.LangId=" + SpliceLanguageId(lang);
}
// Counts the active files of one component by status, where StatusOfLanguage counts components.
// The order clause repeats the grouping columns, so the rows arrive sorted by status.
inline S StatusOfComponent(const char* lang, const char* component) {
  return S("select LangCompFile.LangID,File.ComponentId,LangCompFile.status,count(LangCompFile.status) as Total from "
           "LangcompFile,File ") +
         "Where LangCompFile.FileID = File.FileID " + " and LangCompFile.IsActive=true " +
         " and LangCompFile.LangId=" + SpliceLanguageId(lang) + " " + " and File.ComponentId='" +
         DoubleQuotes(component) + "' " + "group by LangCompFile.LangId,File.ComponentId,LangCompFile.status " +
         "order by LangCompFile.LangId,File.ComponentId,LangCompFile.status ";
}
// The ungrouped count of the component's active files, the total against which the counts by
// status can be set. It joins MainProject in addition to leave out the source language.
inline S ComponentFileTotal(const char* lang, const char* component) {
  return S("select count(LangCompFile.status) as TotNum from MainProject,LangCompFile,File ") +
         "where LangCompFile.LangId<>MainProject.SrcLanguageID " + " and LangCompFile.IsActive=true " +
         " and LangCompFile.FileId=File.FileId " + " and LangCompFile.LangId=" + SpliceLanguageId(lang) +
         " and File.ComponentId='" + DoubleQuotes(component) + "' ";
}

}  // namespace statements
