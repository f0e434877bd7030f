#include "rpt_update_source_language.h"

#include "localise.h"
#include "report_font.h"
#include "shared/title_statements.h"
#include "sub_report_position.h"
#include "tly_globals.h"

namespace reports::update {

void rptUpdateSourceLanguage::ActiveReport_ReportStart() {
  service::TlyGlobals& globals = service::Globals();
  globals.glngSubReportLevel = kProjectOverviewPosition;
  // A project whose source language has no Languages row publishes none; what an earlier request
  // on this thread published must not stand in for it (the count lines then compare with the
  // project's own source language).
  globals.gstrSrcLanguageID.clear();
  service::ApplyReportFont(*this);
  lblTitle.SetCaption(service::LoadLocalisedString(5869));
  DataControl().SetConnectionString(globals.gstrConnectString);
  rptSub.SetObject(CreateLayout("rptUpdateTargetLanguages"));
  DataControl().SetSource(std::string(shared::kSourceLanguageRow));
}

void rptUpdateSourceLanguage::Detail_Format() {
  service::Globals().gstrSrcLanguageID = txtSrcLanguageID.Text();
}

void rptUpdateSourceLanguage::ActiveReport_ReportEnd() {
  reporting::IgnoreErrors([&] { reporting::ReleaseChild(rptSub); });
}

}  // namespace reports::update
