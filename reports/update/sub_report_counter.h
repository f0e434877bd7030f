#pragma once
// The counter line of a language row (its active components) or a component row (its active
// files).
#include "reporting/report.h"

namespace reports::update {

class SubReportCounter : public reporting::Report {
 public:
  using Report::Report;

 private:
  void ActiveReport_ReportStart() override;
  void Detail_Format() override;

  reporting::Field& txtCount = GetField("txtCount");
  reporting::Label& lblCount = GetLabel("lblCount");
};

}  // namespace reports::update
