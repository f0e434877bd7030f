#pragma once
// The target language list of the update report, by report level.
#include "reporting/report.h"

namespace reports::update {

class rptUpdateTargetLanguages : public reporting::Report {
 public:
  using Report::Report;

 private:
  void ActiveReport_ReportStart() override;
  void ActiveReport_ReportEnd() override;

  reporting::Label& lblTitle = GetLabel("lblTitle");
  reporting::SubReport& rptSub = GetSubReport("rptSub");
};

}  // namespace reports::update
