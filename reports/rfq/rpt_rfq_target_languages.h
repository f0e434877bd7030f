#pragma once
// The target language list of the report, by report level.
#include "reporting/report.h"

namespace reports::rfq {

class rptRfqTargetLanguages : public reporting::Report {
 public:
  using Report::Report;

 private:
  void ActiveReport_ReportStart() override;
  void ActiveReport_ReportEnd() override;

  reporting::Label& lblTitle = GetLabel("lblTitle");
  reporting::SubReport& rptSub = GetSubReport("rptSub");
};

}  // namespace reports::rfq
