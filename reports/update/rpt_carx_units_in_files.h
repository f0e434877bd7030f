#pragma once
// The Carrex unit lines of the file row that has just printed (file level), read by the
// request's language and the row's file ID.
#include "carrex_unit_lines.h"
#include "reporting/report.h"

namespace reports::update {

class rptCarxUnitsInFiles : public reporting::Report {
 public:
  using Report::Report;

 private:
  void ActiveReport_ReportStart() override;
  void Detail_Format() override;

  reporting::Field& txtTotal = GetField("txtTotal");
  reporting::Field& txtProtectionState = GetField("txtProtectionState");
  reporting::Field& txtMatchingState = GetField("txtMatchingState");
  CarrexUnitLines unit_lines_{GetLabel("lblTitle"), GetLabel("lblTitle2"), GetLabel("lblTitle3")};
};

}  // namespace reports::update
