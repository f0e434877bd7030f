#pragma once
// The top of the RFQ report: the title line with the project name.
#include "reporting/report.h"

namespace reports::rfq {

class rptRfqMain : public reporting::Report {
 public:
  using Report::Report;

 private:
  void ActiveReport_ReportStart() override;
  void ActiveReport_ReportEnd() override;

  reporting::Label& lblTitle = GetLabel("lblTitle");
  reporting::SubReport& rptSub = GetSubReport("rptSub");
};

}  // namespace reports::rfq
