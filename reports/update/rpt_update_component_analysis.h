#pragma once
// One block per active language component: heading, the Carrex counter and count lines of the
// component, the translation-memory settings and the band table or message when an analysis was
// run (no table at file level), and the component's Carrexed file blocks.
#include "reporting/report.h"
#include "shared/band_table.h"
#include "shared/settings_source_order.h"

namespace reports::update {

class rptUpdateComponentAnalysis : public reporting::Report {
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
  reporting::SubReport& SubReportCounter1 = GetSubReport("SubReportCounter1");
  reporting::SubReport& SubReport1 = GetSubReport("SubReport1");
  reporting::SubReport& SubReport2 = GetSubReport("SubReport2");
  reporting::SubReport& SubReport3 = GetSubReport("SubReport3");
  shared::BandTable band_table_{*this};
  shared::ComponentSettings settings_{*this};
};

}  // namespace reports::update
