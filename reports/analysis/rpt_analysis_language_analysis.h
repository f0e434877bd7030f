#pragma once
// One block per target language (project and language level): heading, band table or message,
// and the language's component blocks.
#include "reporting/report.h"
#include "shared/band_table.h"

namespace reports::analysis {

class rptAnalysisLanguageAnalysis : public reporting::Report {
 public:
  using Report::Report;

 private:
  void ActiveReport_ReportStart() override;
  void Detail_Format() override;
  void ActiveReport_ReportEnd() override;

  reporting::Label& lblLangnameTitle = GetLabel("lblLangnameTitle");
  reporting::Field& txtLangID = GetField("txtLangID");
  reporting::SubReport& rptSub = GetSubReport("rptSub");
  shared::BandTable band_table_{*this};
};

}  // namespace reports::analysis
