/*
 * Pairs the status report's handler classes with their embedded layouts in the registry.
 * rptStatusComponentTitle creates its child by the name "rptStatusComponent", so that entry has to
 * be registered before such a report starts.
 */
#include "register_layouts.h"

#include "kdl_reports_status_layouts.h"
#include "rpt_status_component.h"
#include "rpt_status_component_title.h"
#include "rpt_status_language.h"
#include "rpt_status_language_title.h"
#include "rpt_status_main.h"
#include "rpt_status_overall.h"

namespace reports::status {

void RegisterLayouts(reporting::LayoutRegistry& registry) {
  registry.Add<rptStatusMain>(embedded_layouts::rptStatusMain);
  registry.Add<rptStatusOverall>(embedded_layouts::rptStatusOverall);
  registry.Add<rptStatusLanguageTitle>(embedded_layouts::rptStatusLanguageTitle);
  registry.Add<rptStatusLanguage>(embedded_layouts::rptStatusLanguage);
  registry.Add<rptStatusComponentTitle>(embedded_layouts::rptStatusComponentTitle);
  registry.Add<rptStatusComponent>(embedded_layouts::rptStatusComponent);
}

}  // namespace reports::status
