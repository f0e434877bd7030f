/*
 * Fills the registry with the layouts of the update report, each paired with the class that
 * handles its events. Parent layouts ask for their children by name through CreateLayout, as
 * rptUpdateComponentAnalysis does for five of these, so a nested layout has to be registered
 * before a report that uses it runs.
 */
#include "register_layouts.h"

#include "kdl_reports_update_layouts.h"
#include "rpt_carrex_counts.h"
#include "rpt_carx_units_in_files.h"
#include "rpt_update_component_analysis.h"
#include "rpt_update_file_analysis.h"
#include "rpt_update_language_analysis.h"
#include "rpt_update_main.h"
#include "rpt_update_project_overview.h"
#include "rpt_update_source_language.h"
#include "rpt_update_target_languages.h"
#include "sub_report_counter.h"

namespace reports::update {

void RegisterLayouts(reporting::LayoutRegistry& registry) {
  // Class and layout have to match, because the handler classes look up their controls by name
  // while they are constructed.
  registry.Add<rptUpdateMain>(embedded_layouts::rptUpdateMain);
  registry.Add<rptUpdateSourceLanguage>(embedded_layouts::rptUpdateSourceLanguage);
  registry.Add<rptUpdateTargetLanguages>(embedded_layouts::rptUpdateTargetLanguages);
  registry.Add<rptUpdateProjectOverview>(embedded_layouts::rptUpdateProjectOverview);
  // These three share the handlers of CarrexCountLayout but need a layout each, as each looks for
  // a label of a different name.
  registry.Add<rptCarrexWithCUProtection>(embedded_layouts::rptCarrexWithCUProtection);
  registry.Add<rptCarrexWithoutCUProtection>(embedded_layouts::rptCarrexWithoutCUProtection);
  registry.Add<rptCarrexFilesNotProcessed>(embedded_layouts::rptCarrexFilesNotProcessed);
  registry.Add<SubReportCounter>(embedded_layouts::SubReportCounter);
  registry.Add<rptUpdateLanguageAnalysis>(embedded_layouts::rptUpdateLanguageAnalysis);
  registry.Add<rptUpdateComponentAnalysis>(embedded_layouts::rptUpdateComponentAnalysis);
  registry.Add<rptUpdateFileAnalysis>(embedded_layouts::rptUpdateFileAnalysis);
  registry.Add<rptCarxUnitsInFiles>(embedded_layouts::rptCarxUnitsInFiles);
}

}  // namespace reports::update
