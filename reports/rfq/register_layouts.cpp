/*
 * Ties each embedded RFQ layout to the class that handles its events. The report is a chain of
 * nested layouts: main, source language, target languages, volumes title and project totals, which
 * then branches by level.
 */
#include "register_layouts.h"

#include "kdl_reports_rfq_layouts.h"
#include "rpt_rfq_component_analysis.h"
#include "rpt_rfq_component_details_title.h"
#include "rpt_rfq_component_totals.h"
#include "rpt_rfq_estimated_volumes_title.h"
#include "rpt_rfq_language_analysis.h"
#include "rpt_rfq_main.h"
#include "rpt_rfq_project_totals.h"
#include "rpt_rfq_source_language.h"
#include "rpt_rfq_target_languages.h"

namespace reports::rfq {

// Eight of the nine are requested by their parents through CreateLayout with a plain string, which
// the compiler can't check against this list; renaming a layout means changing those strings too.
void RegisterLayouts(reporting::LayoutRegistry& registry) {
  registry.Add<rptRfqMain>(embedded_layouts::rptRfqMain);
  registry.Add<rptRfqSourceLanguage>(embedded_layouts::rptRfqSourceLanguage);
  registry.Add<rptRfqTargetLanguages>(embedded_layouts::rptRfqTargetLanguages);
  registry.Add<rptRfqEstimatedVolumesTitle>(embedded_layouts::rptRfqEstimatedVolumesTitle);
  registry.Add<rptRfqProjectTotals>(embedded_layouts::rptRfqProjectTotals);
  registry.Add<rptRfqLanguageAnalysis>(embedded_layouts::rptRfqLanguageAnalysis);
  registry.Add<rptRfqComponentTotals>(embedded_layouts::rptRfqComponentTotals);
  registry.Add<rptRfqComponentDetailsTitle>(embedded_layouts::rptRfqComponentDetailsTitle);
  registry.Add<rptRfqComponentAnalysis>(embedded_layouts::rptRfqComponentAnalysis);
}

}  // namespace reports::rfq
