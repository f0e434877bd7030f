/*
 * Builds two descriptions on first use and hands out references to them: the dispatch table, which
 * ties names to the members of _Tallyra, and the library description, which adds the enumerations,
 * the interface and the class. The library description points at the table, so late binding and
 * type information work from the same entries. Both are function-local statics, which C++
 * initialises once even when several threads arrive together.
 */
#include "tallyra_type_library.h"

#include "tallyra_interface.h"

namespace service {

// Entries stand in the order of the members of _Tallyra; keep the two in step when adding one. A
// property with put and get has two entries under one name. The [out, retval] pointer gets no
// parameter name: BuildAdoConnectString takes three pointers but lists two names.
const com::DispatchTable& TallyraDispatchTable() {
  using com::Method;
  using com::Param;
  using com::PropertyGet;
  using com::PropertyPut;
  using T = _Tallyra;
  // Optional() stands on trailing VARIANT parameters, since a VARIANT can carry the automation
  // marker for an omitted argument, which a BSTR or LONG can't. The text given to Enum() repeats
  // an enumeration's name from TallyraLibraryDescription, so a rename has to touch both places.
  static const com::DispatchTable table({
      Method<&T::MakeRFQReport>("MakeRFQReport", {Param("rlReportLevel").Enum("pjRFQReportLevel"), "strOutputPath",
                                                  Param("varLangID").Optional(), Param("varIDs").Optional()}),
      Method<&T::PathAddBackslashIfRequired>("PathAddBackslashIfRequired", {"strOutputPath"}),
      Method<&T::OutputFileBaseName>("OutputFileBaseName", {"strReportLevelAbbrev", "strReportTypeAbbrev"}),
      PropertyPut<&T::put_DBPath>("DBPath"),
      PropertyGet<&T::get_DBPath>("DBPath"),
      PropertyPut<&T::put_Font>("Font"),
      PropertyGet<&T::get_Font>("Font"),
      PropertyPut<&T::put_FontSize>("FontSize"),
      PropertyGet<&T::get_FontSize>("FontSize"),
      PropertyPut<&T::put_CharSet>("CharSet"),
      PropertyGet<&T::get_CharSet>("CharSet"),
      PropertyPut<&T::put_Password>("Password"),
      Method<&T::MakeAnalysisReport>("MakeAnalysisReport",
                                     {Param("rlReportLevel").Enum("pjAnalysisReportLevel"), "strOutputPath",
                                      Param("varLangID").Optional(), Param("varComponentID").Optional(),
                                      Param("varIDs").Optional()}),
      Method<&T::MakeUpdateReport>("MakeUpdateReport",
                                   {Param("rlReportLevel").Enum("pjReportLevel"), "strOutputPath", "blnAnalysisDone",
                                    "blnApplyColour", Param("varLangID").Optional(),
                                    Param("varComponentID").Optional(), Param("varIDs").Optional()}),
      Method<&T::MakeEvaluationReport>("MakeEvaluationReport",
                                       {Param("rlReportLevel").Enum("pjEvaluationReportLevel"), "strOutputPath",
                                        Param("varLangID").Optional(), Param("varComponentID").Optional(),
                                        Param("varIDs").Optional()}),
      Method<&T::MakeStatusReport>("MakeStatusReport", {Param("rlReportLevel").Enum("pjStatusReportLevel"),
                                                        "strOutputPath", Param("varLangID").Optional(),
                                                        Param("varIDs").Optional()}),
      Method<&T::BuildAdoConnectString>("BuildAdoConnectString", {"strDbFile", "strDbPassword"}),
      Method<&T::PrepareFont>("PrepareFont", {"strFontName"}),
      PropertyPut<&T::put_UILanguage>("UILanguage"),
  });
  return table;
}

// The enumerators take their values from the constants in the interface header, so a changed
// number follows by itself; their names are separate strings and don't. The numbers 8, 0 and 0x409
// are major version, minor version and locale, which TallyraRegistration passes on to the
// registry.
const com::LibraryDescription& TallyraLibraryDescription() {
  // TallyraDispatchTable() runs inside this initialiser, so the table is complete before the
  // library and is destroyed after it; the stored pointer stays valid. FDUAL offers both vtable
  // and Invoke calls, FHIDDEN keeps the interface out of object browsers and FNONEXTENSIBLE rules
  // out members added at run time. FCANCREATE lets a host create the class, while FAPPOBJECT and
  // FPREDECLID let a Basic host use its members without creating an object by hand.
  static const com::LibraryDescription library{
      "KdlTallyra",
      LIBID_KdlTallyra,
      "Tallyra report component: analysis, update, RFQ and status reports of translation projects",
      8,
      0,
      0x409,
      {
          {"pjUiLanguage",
           {{"pjUiLanguageEnglish", pjUiLanguageEnglish},
            {"pjUiLanguageFrench", pjUiLanguageFrench},
            {"pjUiLanguageGerman", pjUiLanguageGerman},
            {"pjUiLanguageSpanish", pjUiLanguageSpanish},
            {"pjUiLanguageJapanese", pjUiLanguageJapanese}}},
          {"pjRFQReportLevel",
           {{"pjRFQReportLevelProject", pjRFQReportLevelProject},
            {"pjRFQReportLevelLanguage", pjRFQReportLevelLanguage},
            {"pjRFQReportLevelComponent", pjRFQReportLevelComponent}}},
          {"pjStatusReportLevel",
           {{"pjStatusReportLevelProject", pjStatusReportLevelProject},
            {"pjStatusReportLevelLanguage", pjStatusReportLevelLanguage},
            {"pjStatusReportLevelComponent", pjStatusReportLevelComponent}}},
          {"pjAnalysisReportLevel",
           {{"pjAnalysisReportLevelProject", pjAnalysisReportLevelProject},
            {"pjAnalysisReportLevelLanguage", pjAnalysisReportLevelLanguage},
            {"pjAnalysisReportLevelComponent", pjAnalysisReportLevelComponent},
            {"pjAnalysisReportLevelFile", pjAnalysisReportLevelFile}}},
          {"pjEvaluationReportLevel",
           {{"pjEvaluationReportLevelProject", pjEvaluationReportLevelProject},
            {"pjEvaluationReportLevelLanguage", pjEvaluationReportLevelLanguage},
            {"pjEvaluationReportLevelComponent", pjEvaluationReportLevelComponent},
            {"pjEvaluationReportLevelFile", pjEvaluationReportLevelFile}}},
          {"pjReportLevel",
           {{"pjReportLevelProject", pjReportLevelProject},
            {"pjReportLevelLanguage", pjReportLevelLanguage},
            {"pjReportLevelComponent", pjReportLevelComponent},
            {"pjReportLevelFile", pjReportLevelFile}}},
      },
      {"_Tallyra", IID__Tallyra, "The report service of the Tallyra component",
       TYPEFLAG_FDUAL | TYPEFLAG_FHIDDEN | TYPEFLAG_FNONEXTENSIBLE | TYPEFLAG_FOLEAUTOMATION | TYPEFLAG_FDISPATCHABLE,
       &TallyraDispatchTable()},
      {"Tallyra", CLSID_Tallyra, "Tallyra report service",
       TYPEFLAG_FCANCREATE | TYPEFLAG_FAPPOBJECT | TYPEFLAG_FPREDECLID},
  };
  return library;
}

}  // namespace service
