/*
 * Prints each language's word lines and then its component blocks, moving the lower part up when
 * there are no figures. One child layout serves all rows: each row gives it a new statement for
 * that row's language.
 */
#include "rpt_rfq_language_analysis.h"

#include "localise.h"
#include "report_font.h"
#include "rfq_statements.h"
#include "tly_globals.h"

namespace reports::rfq {
namespace {

// The "Component Details for " line and the component blocks: below the word lines, or right
// below the no-data message.
constexpr std::int32_t kDetailsTitleTop = 3118;
// The blocks stay 425 below the title line in both arrangements: 3543 - 3118 and 1275 - 850.
constexpr std::int32_t kComponentBlocksTop = 3543;
constexpr std::int32_t kDetailsTitleTopWithoutData = 850;
constexpr std::int32_t kComponentBlocksTopWithoutData = 1275;

}  // namespace

void rptRfqLanguageAnalysis::ActiveReport_ReportStart() {
  service::ApplyReportFont(*this);
  lines_.SetCaptions();
  lblComponentDetailsTitle.SetCaption(service::LoadLocalisedString(5836));
  DataControl().SetConnectionString(service::Globals().gstrConnectString);
  rptSub.SetObject(CreateLayout("rptRfqComponentAnalysis"));
}

void rptRfqLanguageAnalysis::Detail_Format() {
  // Both positions are set on every row, since the previous row may have used the other
  // arrangement.
  const bool data = lines_.ApplyNoDataRule();
  const std::int32_t title_top = data ? kDetailsTitleTop : kDetailsTitleTopWithoutData;
  lblComponentDetailsTitle.SetTop(title_top);
  txtLangname2.SetTop(title_top);
  rptSub.SetTop(data ? kComponentBlocksTop : kComponentBlocksTopWithoutData);
  // The ID comes from the current row; text that is not a whole number makes the statement builder
  // throw.
  rptSub.Child().DataControl().SetSource(ComponentRowsOfLanguage(txtLangID.Text()));
}

void rptRfqLanguageAnalysis::ActiveReport_ReportEnd() {
  reporting::IgnoreErrors([&] { reporting::ReleaseChild(rptSub); });
}

}  // namespace reports::rfq
