/*
 * Walks the target languages of the request and hands each one to two nested layouts. The start
 * handler creates both children and picks the language rows; each row then gives the children
 * their statements and publishes its language ID for them.
 */
#include "rpt_status_language_title.h"

#include "localise.h"
#include "report_font.h"
#include "status_statements.h"
#include "tly_globals.h"

namespace reports::status {

void rptStatusLanguageTitle::ActiveReport_ReportStart() {
  const service::TlyGlobals& globals = service::Globals();
  service::ApplyReportFont(*this);
  lblTitle.SetCaption(service::LoadLocalisedString(5862));
  DataControl().SetConnectionString(globals.gstrConnectString);
  rptSub.SetObject(CreateLayout("rptStatusLanguage"));
  rptSub2.SetObject(CreateLayout("rptStatusComponentTitle"));
  // Outside levels 1 to 3 there is no statement, and the layout keeps the source it already has.
  if (auto sql = StatusLanguages(globals)) DataControl().SetSource(std::move(*sql));
  if (globals.grlReportLevel == 3) {
    rptSub.SetVisible(false);
    txtLangname.SetVisible(false);
  }
}

void rptStatusLanguageTitle::Detail_Format() {
  service::TlyGlobals& globals = service::Globals();
  rptSub.Child().DataControl().SetSource(StatusOfLanguage(txtLangID.Text()));
  // The group header of rptStatusLanguage builds its total from this value, so it has to change
  // with every row.
  globals.gstrLangID = txtLangID.Text();
  const bool component_level = globals.grlReportLevel == 3;
  lblTitle.SetVisible(!component_level);
  // gstrIDList selects components only at level 3; at level 2 it selects languages, so it must not
  // reach the component statement there.
  rptSub2.Child().DataControl().SetSource(component_level
                                              ? ComponentsOfLanguageL3(txtLangID.Text(), globals.gstrIDList)
                                              : ComponentsOfLanguage(txtLangID.Text()));
}

void rptStatusLanguageTitle::ActiveReport_ReportEnd() {
  reporting::IgnoreErrors([&] { reporting::ReleaseChild(rptSub); }, [&] { reporting::ReleaseChild(rptSub2); });
}

}  // namespace reports::status
