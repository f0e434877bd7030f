#pragma once
// One block per active language file of a component: heading line (language, component and
// file name) and the file's band table or message.
#include "reporting/report.h"
#include "shared/band_table.h"

namespace reports::analysis {

class rptAnalysisFileAnalysis : public reporting::Report {
 public:
  using Report::Report;

 private:
  void ActiveReport_ReportStart() override;
  void Detail_Format() override;

  reporting::Field& txtLangname = GetField("txtLangname");
  reporting::Field& txtComponentName = GetField("txtComponentName");
  reporting::Field& txtFileName = GetField("txtFileName");
  shared::BandTable band_table_{*this};
};

}  // namespace reports::analysis
