/*
 * Pairs each report class of the analysis report with its embedded layout in the registry. The
 * reports create their nested reports through CreateLayout with names spelled like these classes,
 * as the main report does with "rptAnalysisSourceLanguage".
 */
#include "register_layouts.h"

#include "kdl_reports_analysis_layouts.h"
#include "rpt_analysis_component_analysis.h"
#include "rpt_analysis_file_analysis.h"
#include "rpt_analysis_language_analysis.h"
#include "rpt_analysis_main.h"
#include "rpt_analysis_project_overview.h"
#include "rpt_analysis_source_language.h"
#include "rpt_analysis_target_languages.h"

namespace reports::analysis {

void RegisterLayouts(reporting::LayoutRegistry& registry) {
  // Class and layout must belong together on each line, because the report classes fetch their
  // fields, labels and subreports by name.
  registry.Add<rptAnalysisMain>(embedded_layouts::rptAnalysisMain);
  registry.Add<rptAnalysisSourceLanguage>(embedded_layouts::rptAnalysisSourceLanguage);
  registry.Add<rptAnalysisTargetLanguages>(embedded_layouts::rptAnalysisTargetLanguages);
  registry.Add<rptAnalysisProjectOverview>(embedded_layouts::rptAnalysisProjectOverview);
  registry.Add<rptAnalysisLanguageAnalysis>(embedded_layouts::rptAnalysisLanguageAnalysis);
  registry.Add<rptAnalysisComponentAnalysis>(embedded_layouts::rptAnalysisComponentAnalysis);
  registry.Add<rptAnalysisFileAnalysis>(embedded_layouts::rptAnalysisFileAnalysis);
}

}  // namespace reports::analysis
