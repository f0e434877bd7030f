#pragma once
// The top of the update report: the title line, whose caption carries the project name.
#include "reporting/report.h"

namespace reports::update {

class rptUpdateMain : public reporting::Report {
 public:
  using Report::Report;

 private:
  void ActiveReport_ReportStart() override;
  void Detail_Format() override;
  void ActiveReport_ReportEnd() override;

  reporting::Label& lblTitle = GetLabel("lblTitle");
  reporting::Field& txtPrjName = GetField("txtPrjName");
  reporting::SubReport& rptSub = GetSubReport("rptSub");
};

}  // namespace reports::update
