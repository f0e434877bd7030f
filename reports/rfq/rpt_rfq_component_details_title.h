#pragma once
// The "Component Details" title of the component level; runs the blocks of the selected
// components of the report language.
#include "reporting/report.h"

namespace reports::rfq {

class rptRfqComponentDetailsTitle : public reporting::Report {
 public:
  using Report::Report;

 private:
  void ActiveReport_ReportStart() override;
  void ActiveReport_ReportEnd() override;

  reporting::Label& lblTitle = GetLabel("lblTitle");
  reporting::SubReport& rptSub = GetSubReport("rptSub");
};

}  // namespace reports::rfq
