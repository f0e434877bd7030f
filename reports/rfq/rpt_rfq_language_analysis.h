#pragma once
// One block per target language: its word lines or the no-data message, then the
// "Component Details for " line and the language's component blocks.
#include "reporting/report.h"
#include "word_volume_lines.h"

namespace reports::rfq {

class rptRfqLanguageAnalysis : public reporting::Report {
 public:
  using Report::Report;

 private:
  void ActiveReport_ReportStart() override;
  void Detail_Format() override;
  void ActiveReport_ReportEnd() override;

  reporting::Label& lblComponentDetailsTitle = GetLabel("lblComponentDetailsTitle");
  reporting::Field& txtLangname2 = GetField("txtLangname2");
  reporting::Field& txtLangID = GetField("txtLangID");
  reporting::SubReport& rptSub = GetSubReport("rptSub");
  WordVolumeLines lines_{*this, kLanguageLines, "txt"};
};

}  // namespace reports::rfq
