#pragma once
// The title of the report's level and one status line per status group of the target languages
// (project and language level) or of the selected components (component level); the language
// blocks follow in the group footer.
#include "reporting/report.h"
#include "status_line.h"

namespace reports::status {

class rptStatusOverall : public reporting::Report {
 public:
  using Report::Report;

 private:
  void ActiveReport_ReportStart() override;
  void GroupHeader1_Format() override;
  void Detail_Format() override;
  void ActiveReport_ReportEnd() override;

  reporting::Label& lblTitleProject = GetLabel("lblTitleProject");
  reporting::Label& lblTitleLanguage = GetLabel("lblTitleLanguage");
  reporting::Label& lblTitleComponent = GetLabel("lblTitleComponent");
  reporting::Label& lblLanguages = GetLabel("lblLanguages");
  reporting::Label& lblComponents = GetLabel("lblComponents");
  reporting::SubReport& rptSub = GetSubReport("rptSub");
  StatusLine status_line_{*this};
};

}  // namespace reports::status
