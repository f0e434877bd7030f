#pragma once
// The four report kinds as a request handles them: file-name word, the levels it stores, the
// level abbreviations, where IDs are text, and the main layout with its per-thread slot.
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string_view>

#include "tly_globals.h"

namespace service {

enum class ReportKind { Rfq, Analysis, Update, Status };

struct ReportKindInfo {
  ReportKind kind;
  std::string_view name;          // in messages: "analysis"
  std::string_view type_abbrev;   // gstrReportTypeAbbrev
  std::int32_t highest_level;     // the kind's levels are 1 to this
  std::string_view main_layout;
  std::shared_ptr<reporting::Report> TlyGlobals::*main_slot;
};

const ReportKindInfo& KindInfo(ReportKind kind);

// "Prj", "Lang", "Comp", "File" within the kind's levels; otherwise empty.
std::string_view LevelAbbrev(const ReportKindInfo& kind, std::int32_t level);
// A level outside the kind's range: the request is refused before it changes anything.
class LevelOutOfRange : public std::invalid_argument {
 public:
  using std::invalid_argument::invalid_argument;
};
// Throws LevelOutOfRange naming the level and the kind's range.
void CheckLevel(const ReportKindInfo& kind, std::int32_t level);

enum class IdForm { None, Number, TextLiteral };
// How a selected ID enters the ID list at this level: language IDs as numbers at level 2,
// component and file IDs as string literals at the kind's text-ID levels, else not at all.
IdForm IdFormAt(const ReportKindInfo& kind, std::int32_t level);

}  // namespace service
