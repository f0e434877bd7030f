#pragma once
// One block per target language (project and language level): heading, the Carrex counter and
// count lines of the language, the band table or message when an analysis was run, and the
// language's component blocks.
#include "reporting/report.h"
#include "shared/band_table.h"

namespace reports::update {

class rptUpdateLanguageAnalysis : public reporting::Report {
 public:
  using Report::Report;

 private:
  void ActiveReport_ReportStart() override;
  void Detail_Format() override;
  void ActiveReport_ReportEnd() override;

  reporting::SubReport& rptSub = GetSubReport("rptSub");
  reporting::Label& lblOverallTitle = GetLabel("lblOverallTitle");
  reporting::Field& txtLangID = GetField("txtLangID");
  reporting::Label& lblCarrexTitle = GetLabel("lblCarrexTitle");
  reporting::SubReport& SubReportCounter1 = GetSubReport("SubReportCounter1");
  reporting::SubReport& SubReport1 = GetSubReport("SubReport1");
  reporting::SubReport& SubReport2 = GetSubReport("SubReport2");
  reporting::SubReport& SubReport3 = GetSubReport("SubReport3");
  reporting::Label& lblLangnameTitle = GetLabel("lblLangnameTitle");
  shared::BandTable band_table_{*this};
};

}  // namespace reports::update
