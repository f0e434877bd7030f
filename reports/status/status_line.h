#pragma once
// The line that the status layouts print for each status group: the status name, ": ", the
// group's count, " of ", the total and the unit, composed into the visible `lblDetail` from the
// hidden controls of the Detail section. Blanks between the parts are those the captions hold.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "reporting/controls.h"

namespace reporting {
class Report;
}

namespace reports::status {

// The name printed for a status text: the name of a code 0 to 19, else the stored text itself
// (nothing for Null), so that a group with an unknown status is still seen.
std::string StatusName(std::string_view status_text, const std::array<std::string, 20>& names);

// " " + text + " ": how the start handlers caption the "of" and unit labels.
std::string Padded(std::string_view text);

class StatusLine {
 public:
  // Resolves txtstatus, txtTotal, lblOf and lblDetail of `layout`; throws when one is missing.
  explicit StatusLine(reporting::Report& layout);

  // The start step: the caption of lblOf from the localised string `of_string`.
  void SetOfCaption(std::int32_t of_string);

  // The row step: lblDetail for the current row, with `total` and the caption of `unit`.
  void Show(std::int16_t total, const reporting::Label& unit);

 private:
  reporting::Field& txtstatus;
  reporting::Field& txtTotal;
  reporting::Label& lblOf;
  reporting::Label& lblDetail;
};

}  // namespace reports::status
