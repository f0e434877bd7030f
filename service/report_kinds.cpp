/*
 * Holds the fixed facts of each report kind and answers from them which levels exist, how they are
 * abbreviated and how IDs are written. LevelAbbrev answers a level outside the range with an empty
 * text, while CheckLevel throws.
 */
#include "report_kinds.h"

#include <array>
#include <string>

namespace service {
namespace {

// KindInfo uses the enum value as the index, so the rows must stay in the order of ReportKind.
constexpr std::array<ReportKindInfo, 4> kKinds{{
    {ReportKind::Rfq, "RFQ", "RFQ", 3, "rptRfqMain", &TlyGlobals::rptRfqMain},
    {ReportKind::Analysis, "analysis", "Analysis", 4, "rptAnalysisMain", &TlyGlobals::rptAnalysisMain},
    {ReportKind::Update, "update", "Update", 4, "rptUpdateMain", &TlyGlobals::rptUpdateMain},
    {ReportKind::Status, "status", "Status", 3, "rptStatusMain", &TlyGlobals::rptStatusMain},
}};

constexpr std::array<std::string_view, 4> kLevelAbbrevs{"Prj", "Lang", "Comp", "File"};

}  // namespace

const ReportKindInfo& KindInfo(ReportKind kind) { return kKinds[static_cast<std::size_t>(kind)]; }

std::string_view LevelAbbrev(const ReportKindInfo& kind, std::int32_t level) {
  if (level < 1 || level > kind.highest_level) return {};
  return kLevelAbbrevs[static_cast<std::size_t>(level - 1)];
}

void CheckLevel(const ReportKindInfo& kind, std::int32_t level) {
  if (level >= 1 && level <= kind.highest_level) return;
  throw LevelOutOfRange("The " + std::string(kind.name) + " report has no level " + std::to_string(level) +
                        ": its levels are 1 to " + std::to_string(kind.highest_level) + ".");
}

// At level 4 an update gets TextLiteral, but an RFQ, whose highest level is 3, gets None.
IdForm IdFormAt(const ReportKindInfo& kind, std::int32_t level) {
  if (level == 2) return IdForm::Number;
  if (level >= 3 && level <= kind.highest_level) return IdForm::TextLiteral;
  return IdForm::None;
}

}  // namespace service
