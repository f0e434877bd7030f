#pragma once
// The project overview: title (project level), the count line by level and, at file level, the
// list of the selected files; holds the language or component blocks.
#include "reporting/report.h"

namespace reports::analysis {

class rptAnalysisProjectOverview : public reporting::Report {
 public:
  using Report::Report;

 private:
  void ActiveReport_ReportStart() override;
  void GroupHeader1_Format() override;
  void Detail_Format() override;
  void ActiveReport_ReportEnd() override;

  reporting::Label& lblTitleInAnalysisReport = GetLabel("lblTitleInAnalysisReport");
  reporting::Field& txtNumLanguages = GetField("txtNumLanguages");
  reporting::Label& lblNumTargetLanguages = GetLabel("lblNumTargetLanguages");
  reporting::Label& lblNumComponentsInReport = GetLabel("lblNumComponentsInReport");
  reporting::Label& lblNumFilesInReport = GetLabel("lblNumFilesInReport");
  reporting::Label& dlblFilesInReport = GetLabel("dlblFilesInReport");
  reporting::Label& lblFilesInReport = GetLabel("lblFilesInReport");
  reporting::SubReport& rptSub = GetSubReport("rptSub");
};

}  // namespace reports::analysis
