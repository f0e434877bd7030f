/*
 * Composes the text of a status line from the controls of a layout. SetOfCaption has to run before
 * the first Show, which reads the caption back from lblOf.
 */
#include "status_line.h"

#include "localise.h"
#include "reporting/report.h"
#include "tly_globals.h"
#include "whole_number.h"

namespace reports::status {

std::string StatusName(std::string_view status_text, const std::array<std::string, 20>& names) {
  const std::optional<std::int16_t> code = service::ParseInt16(status_text);
  // The range test comes before the index: "7" gives names[7], while "20", "-1" and "abc" come
  // back unchanged.
  if (code && *code >= 0 && static_cast<std::size_t>(*code) < names.size()) return names[static_cast<std::size_t>(*code)];
  return std::string(status_text);
}

std::string Padded(std::string_view text) { return " " + std::string(text) + " "; }

// Keeps references into `layout`, so the line must not outlive it; the status layouts hold it as a
// member.
StatusLine::StatusLine(reporting::Report& layout)
    : txtstatus(layout.GetField("txtstatus")),
      txtTotal(layout.GetField("txtTotal")),
      lblOf(layout.GetLabel("lblOf")),
      lblDetail(layout.GetLabel("lblDetail")) {}

void StatusLine::SetOfCaption(std::int32_t of_string) { lblOf.SetCaption(Padded(service::LoadLocalisedString(of_string))); }

void StatusLine::Show(std::int16_t total, const reporting::Label& unit) {
  // With a count of 3, a total of 12 and the captions " of " and " files ", the text after the
  // name is ": 3 of 12 files ".
  lblDetail.SetCaption(StatusName(txtstatus.Text(), service::Globals().gastrStatusText) + ": " + txtTotal.Text() +
                       lblOf.Caption() + std::to_string(total) + unit.Caption());
}

}  // namespace reports::status
