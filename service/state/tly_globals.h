#pragma once
// The per-thread request state: how a request hands its settings to the layouts, and how the
// layouts hand the keys of the row they print to their children. One copy per thread, created
// with these initial values the first time it is used there; nothing ever resets it.
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "reporting/font.h"

namespace reporting {
class Report;  // a layout instance
}
namespace win {
class ResourceModule;  // a loaded language resource file
}

namespace service {

struct TlyGlobals {
  bool gblnFontPrepared = false;
  std::optional<reporting::Font> gfntReportFont;  // none until a font name is set
  std::string gstrDbPassword;
  std::string gstrConnectString;
  std::string gstrReportTypeAbbrev;
  std::int32_t grlReportLevel = 0;
  std::string gstrIDList;
  std::optional<std::vector<std::string>> gcolSelectedIDs;  // none until the first RFQ request
  std::string gstrLangID;
  std::string gstrComponentID;
  std::string gstrFileID;
  std::string gstrSrcLanguageID;
  std::string gstrFilesInReport;
  std::int32_t glngSubReportLevel = 0;
  bool gblnAnalysisDone = false;
  std::int16_t gintLanguageCount = 0;
  std::int16_t gintComponentCount = 0;
  std::int16_t gintLangComponentTotal = 0;
  std::int16_t gintComponentFileTotal = 0;
  std::array<std::string, 20> gastrStatusText;
  std::optional<std::int32_t> gvarUiLanguage;  // empty never equals 1041

  // The main layout of each report kind: created at first use on the thread, then kept.
  std::shared_ptr<reporting::Report> rptRfqMain;
  std::shared_ptr<reporting::Report> rptAnalysisMain;
  std::shared_ptr<reporting::Report> rptUpdateMain;
  std::shared_ptr<reporting::Report> rptStatusMain;
};

// The loaded user-interface language of the thread.
struct LocaliseState {
  std::int32_t glngUiLcid = 0;
  std::shared_ptr<win::ResourceModule> ghLanguageDll;  // none: the host's own string table
};

TlyGlobals& Globals();
LocaliseState& Localise();

}  // namespace service
