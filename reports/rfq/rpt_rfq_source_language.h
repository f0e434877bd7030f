#pragma once
// The source language line; publishes the source language ID for the word lines below.
#include "reporting/report.h"

namespace reports::rfq {

class rptRfqSourceLanguage : public reporting::Report {
 public:
  using Report::Report;

 private:
  void ActiveReport_ReportStart() override;
  void Detail_Format() override;
  void ActiveReport_ReportEnd() override;

  reporting::Label& lblTitle = GetLabel("lblTitle");
  reporting::Field& txtSrcLanguageID = GetField("txtSrcLanguageID");
  reporting::SubReport& rptSub = GetSubReport("rptSub");
};

}  // namespace reports::rfq
