#pragma once
// One block per target language of the report: "Overall Status for " and the language name with
// the status lines of its active components (hidden at component level), then its component
// details. Publishes the row's language as gstrLangID.
#include "reporting/report.h"

namespace reports::status {

class rptStatusLanguageTitle : public reporting::Report {
 public:
  using Report::Report;

 private:
  void ActiveReport_ReportStart() override;
  void Detail_Format() override;
  void ActiveReport_ReportEnd() override;

  reporting::Label& lblTitle = GetLabel("lblTitle");
  reporting::Field& txtLangname = GetField("txtLangname");
  reporting::Field& txtLangID = GetField("txtLangID");
  reporting::SubReport& rptSub = GetSubReport("rptSub");
  reporting::SubReport& rptSub2 = GetSubReport("rptSub2");
};

}  // namespace reports::status
