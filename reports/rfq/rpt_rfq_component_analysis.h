#pragma once
// One block per language component: heading (language and component name), word lines or
// the no-data message, blank line. Its parent writes the statement of every run.
#include "reporting/report.h"
#include "word_volume_lines.h"

namespace reports::rfq {

class rptRfqComponentAnalysis : public reporting::Report {
 public:
  using Report::Report;

 private:
  void ActiveReport_ReportStart() override;
  void Detail_Format() override;

  reporting::Field& txtComponentName = GetField("txtComponentName");
  reporting::Field& txtLangname = GetField("txtLangname");
  reporting::Label& lblBlankLine = GetLabel("lblBlankLine");
  WordVolumeLines lines_{*this, kComponentLines, "txt"};
};

}  // namespace reports::rfq
