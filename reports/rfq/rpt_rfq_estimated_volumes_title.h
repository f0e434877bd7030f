#pragma once
// The "Estimated Volumes" title above the project totals.
#include "reporting/report.h"

namespace reports::rfq {

class rptRfqEstimatedVolumesTitle : public reporting::Report {
 public:
  using Report::Report;

 private:
  void ActiveReport_ReportStart() override;
  void ActiveReport_ReportEnd() override;

  reporting::Label& lblTitle = GetLabel("lblTitle");
  reporting::SubReport& rptSub = GetSubReport("rptSub");
};

}  // namespace reports::rfq
