#pragma once
// The status lines of one language component's active files, out of the number of its active
// files (looked up once per run into gintComponentFileTotal).
#include "reporting/report.h"
#include "status_line.h"

namespace reports::status {

class rptStatusComponent : public reporting::Report {
 public:
  using Report::Report;

 private:
  void ActiveReport_ReportStart() override;
  void GroupHeader1_Format() override;
  void Detail_Format() override;

  reporting::Label& lblFiles = GetLabel("lblFiles");
  StatusLine status_line_{*this};
};

}  // namespace reports::status
