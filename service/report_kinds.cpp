#include "report_kinds.h"

#include <array>

namespace service {
namespace {

constexpr std::array<ReportKindInfo, 4> kKinds{{
    {ReportKind::Rfq, "RFQ", "RFQ", 3, false, "rptRfqMain", &TlyGlobals::rptRfqMain},
    {ReportKind::Analysis, "analysis", "Analysis", 4, false, "rptAnalysisMain", &TlyGlobals::rptAnalysisMain},
    {ReportKind::Update, "update", "Update", 4, true, "rptUpdateMain", &TlyGlobals::rptUpdateMain},
    {ReportKind::Status, "status", "Status", 3, false, "rptStatusMain", &TlyGlobals::rptStatusMain},
}};

constexpr std::array<std::string_view, 4> kLevelAbbrevs{"Prj", "Lang", "Comp", "File"};

}  // namespace

const ReportKindInfo& KindInfo(ReportKind kind) { return kKinds[static_cast<std::size_t>(kind)]; }

std::string_view LevelAbbrev(const ReportKindInfo& kind, std::int32_t level) {
  if (level < 1 || level > kind.highest_level) return {};
  return kLevelAbbrevs[static_cast<std::size_t>(level - 1)];
}

bool StoresLevel(const ReportKindInfo& kind, std::int32_t level) {
  return kind.stores_every_level || (level >= 1 && level <= kind.highest_level);
}

IdForm IdFormAt(const ReportKindInfo& kind, std::int32_t level) {
  if (level == 2) return IdForm::Number;
  if (level >= 3 && level <= kind.highest_level) return IdForm::TextLiteral;
  return IdForm::None;
}

}  // namespace service
