#pragma once
// "Component Details" and, per active component of the language, a heading (language name, a
// blank, component name) with the status lines of its active files. Publishes the row's
// component as gstrComponentID.
#include "reporting/report.h"

namespace reports::status {

class rptStatusComponentTitle : public reporting::Report {
 public:
  using Report::Report;

 private:
  void ActiveReport_ReportStart() override;
  void Detail_Format() override;
  void ActiveReport_ReportEnd() override;

  reporting::Label& lblTitle = GetLabel("lblTitle");
  reporting::Field& txtComponentName = GetField("txtComponentName");
  reporting::Field& txtLangname = GetField("txtLangname");
  reporting::Field& txtComponentID = GetField("txtComponentID");
  reporting::Field& txtLangID = GetField("txtLangID");
  reporting::SubReport& rptSub = GetSubReport("rptSub");
};

}  // namespace reports::status
