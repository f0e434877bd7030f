#pragma once
// One block per active Carrexed language file of a component: heading line (language, component
// and file name), the Carrex unit lines, and the file's band table or message when an analysis
// was run.
#include "carrex_unit_lines.h"
#include "reporting/report.h"
#include "shared/band_table.h"

namespace reports::update {

class rptUpdateFileAnalysis : public reporting::Report {
 public:
  using Report::Report;

 private:
  void ActiveReport_ReportStart() override;
  void Detail_Format() override;
  void ActiveReport_ReportEnd() override;

  reporting::Field& txtLangname = GetField("txtLangname");
  reporting::Label& lblCarrexTitle = GetLabel("lblCarrexTitle");
  reporting::SubReport& SubReport1 = GetSubReport("SubReport1");
  reporting::Label& lblTitle1 = GetLabel("lblTitle1");
  reporting::Label& lblTitle2 = GetLabel("lblTitle2");
  reporting::Label& lblTitle3 = GetLabel("lblTitle3");
  reporting::Field& txtTotal = GetField("txtTotal");
  reporting::Field& txtProtectionState = GetField("txtProtectionState");
  reporting::Field& txtMatchingState = GetField("txtMatchingState");
  reporting::Label& lblAnalysisTitle = GetLabel("lblAnalysisTitle");
  reporting::Field& txtFileId = GetField("txtFileId");
  reporting::Field& txtFileName = GetField("txtFileName");
  reporting::Field& txtComponentName = GetField("txtComponentName");
  CarrexUnitLines unit_lines_{lblTitle1, lblTitle2, lblTitle3};
  shared::BandTable band_table_{*this};
};

}  // namespace reports::update
