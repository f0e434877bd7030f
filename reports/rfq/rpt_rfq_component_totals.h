#pragma once
// The component totals (component level, several components selected): the word lines summed
// over the blocks that the component details below them print.
#include "reporting/report.h"
#include "word_volume_lines.h"

namespace reports::rfq {

class rptRfqComponentTotals : public reporting::Report {
 public:
  using Report::Report;

 private:
  void ActiveReport_ReportStart() override;
  void Detail_Format() override;
  void ActiveReport_ReportEnd() override;

  reporting::Label& lblTitle = GetLabel("lblTitle");
  reporting::Label& lblBlankLine = GetLabel("lblBlankLine");
  reporting::SubReport& rptSub = GetSubReport("rptSub");
  WordVolumeLines lines_{*this, kComponentTotalsLines, "txtTot"};
};

}  // namespace reports::rfq
