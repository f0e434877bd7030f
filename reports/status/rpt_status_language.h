#pragma once
// The status lines of one language's active components, out of the number of its active
// components (looked up once per run into gintLangComponentTotal).
#include "reporting/report.h"
#include "status_line.h"

namespace reports::status {

class rptStatusLanguage : public reporting::Report {
 public:
  using Report::Report;

 private:
  void ActiveReport_ReportStart() override;
  void GroupHeader1_Format() override;
  void Detail_Format() override;

  reporting::Label& lblComponents = GetLabel("lblComponents");
  StatusLine status_line_{*this};
};

}  // namespace reports::status
