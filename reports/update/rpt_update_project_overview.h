#pragma once
// The update report's overview: "Carrex Results" (project level), the count line by level, the
// three project-wide Carrex count lines and, at file level, the list of the selected files;
// holds the language or component blocks.
#include "reporting/report.h"

namespace reports::update {

class rptUpdateProjectOverview : public reporting::Report {
 public:
  using Report::Report;

 private:
  void ActiveReport_ReportStart() override;
  void GroupHeader1_Format() override;
  void Detail_Format() override;
  void ActiveReport_ReportEnd() override;

  reporting::Label& lblTitleInUpdateReport = GetLabel("lblTitleInUpdateReport");
  reporting::Field& txtNumLanguages = GetField("txtNumLanguages");
  reporting::Label& lblNumTargetLanguages = GetLabel("lblNumTargetLanguages");
  reporting::Label& dlblFilesInReport = GetLabel("dlblFilesInReport");
  reporting::SubReport& SubReport1 = GetSubReport("SubReport1");
  reporting::SubReport& SubReport2 = GetSubReport("SubReport2");
  reporting::SubReport& SubReport3 = GetSubReport("SubReport3");
  reporting::SubReport& rptSub = GetSubReport("rptSub");
};

}  // namespace reports::update
