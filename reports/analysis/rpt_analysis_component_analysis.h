#pragma once
// One block per active language component: heading, translation-memory settings, band table or
// message (none at file level), and the component's file blocks.
#include "reporting/report.h"
#include "shared/band_table.h"
#include "shared/settings_source_order.h"

namespace reports::analysis {

class rptAnalysisComponentAnalysis : public reporting::Report {
 public:
  using Report::Report;

 private:
  void ActiveReport_ReportStart() override;
  void Detail_Format() override;
  void ActiveReport_ReportEnd() override;

  reporting::Field& txtComponentName = GetField("txtComponentName");
  reporting::Field& txtLangname = GetField("txtLangname");
  reporting::Field& txtLangID = GetField("txtLangID");
  reporting::Field& txtComponentID = GetField("txtComponentID");
  reporting::SubReport& rptSub = GetSubReport("rptSub");
  shared::BandTable band_table_{*this};
  shared::ComponentSettings settings_{*this};
};

}  // namespace reports::analysis
