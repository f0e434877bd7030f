#pragma once
// The project totals (the count line at project level) and the branch by level: the language
// blocks, or at component level the component totals or details.
#include "reporting/report.h"

namespace reports::rfq {

class rptRfqProjectTotals : public reporting::Report {
 public:
  using Report::Report;

 private:
  void ActiveReport_ReportStart() override;
  void ActiveReport_ReportEnd() override;

  reporting::Label& lblTitleInRFQReport = GetLabel("lblTitleInRFQReport");
  reporting::Label& lblNumTargetLanguages = GetLabel("lblNumTargetLanguages");
  reporting::SubReport& rptSub = GetSubReport("rptSub");
};

}  // namespace reports::rfq
